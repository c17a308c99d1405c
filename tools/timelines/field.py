"""The "field" section: the arena choice, and the thirteen arena previews."""
import gamedata

from .common import key, span, write
from .title import words

WHITE = "#ffffff"
INK = "#3a2418"

# Each preview's name and what it counts; "%d" takes the arena's number of counted cells.
NAMES = {0: ("Choose an arena", "Tap one of the twelve buttons below to see its board."),
         1: ("1  The Open Field", "All %d cells count."),
         2: ("2  The Crossroads", "%d cells count: two cut lanes split the board."),
         3: ("3  The Diamond", "%d cells count, in a diamond."),
         4: ("4  The Crossed Swords", "%d cells count: both diagonals are out."),
         5: ("5  The Lake", "%d cells count around a dry lake."),
         6: ("6  The Fortress", "%d cells count: the walls and the keep."),
         7: ("7  The Ruins", "%d cells count, broken at the top."),
         8: ("8  The Mask", "%d cells count in the face of a mask."),
         9: ("9  The Mountain", "%d cells count, on the peak and its feet."),
         10: ("10  The Chessboard", "%d cells count: every other cell."),
         11: ("11  The Vanishing Land", "All 64 count, but one cell vanishes at every count."),
         12: ("Random arena", "One of the eleven, drawn for you when you confirm.")}


def spans(a, b):
    out = [span(a, b, "field_backdrop", picture="field_bg")]
    for k in range(1, 13):
        i, r = (k - 1) % 4, (k - 1) // 4
        x, y = 66 + 245 * i, 830 + 190 * r
        out.append(span(a, b, "fieldbutton_%d" % k, picture="fieldbutton_%d" % k, keys=[key(a, x, y)]))
        out.append(words(a, b, "", x + 8, y + 30, 110, 100, "?" if k == 12 else str(k), 72, WHITE, 0, True))
    out.append(words(a, b, "", 60, 1420, 960, 110, "Tap an arena, then confirm.", 48, INK, 0, True))
    out.append(span(a, b, "btn_select", picture="btn_select", keys=[key(a, 216, 1560)]))
    out.append(words(a, b, "", 216, 1600, 648, 110, "To the squads", 72, INK, 0, True))
    return out


def previews():
    """Field_0 .. Field_12: the board map with the arena's name and what it counts."""
    counted = {a["number"]: len(a["counted"]) for a in gamedata.load_arenas()}
    for k in range(13):
        name, line = NAMES[k]
        if k in counted:
            line = line % counted[k]
        write("Field_%d" % k, 1, [
            span(1, 1, "map", picture="field_map_%d" % k, nohit=True),
            words(1, 1, "", 586, 60, 330, 220, name, 46, INK, -1, True, valign=-1),
            words(1, 1, "", 586, 300, 330, 360, line, 42, INK, -1, valign=-1)])


def clips():
    previews()
