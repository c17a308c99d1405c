"""The arena choice: its backdrop, the twelve arena buttons, the confirm button
and the board maps of the thirteen arena previews.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""
import random

import gamedata

from .kit import OUT, Doc, document, rect, circle, path, g, text, mix, light, dark, GOLD, GOLD_DARK, P1, P2
from .screens import cloud, hills, mountains, arena as arena_building, PARCH, PARCH_DARK, INK

def _shapes():
    """Each arena's counted cells as row strings, board row 0 first (X counted);
    arena 11 starts with all 64 and loses them during the match."""
    shapes = {11: ["XXXXXXXX"] * 8}
    for a in gamedata.load_arenas():
        counted = set(a["counted"])
        shapes[a["number"]] = ["".join("X" if gamedata.board_cell(r, c) in counted else "." for c in range(8))
                               for r in range(8)]
    return shapes


SHAPES = _shapes()

# The colour of each arena's ground, so that its button and its map belong together.
GROUND = {1: "#6fb04a", 2: "#c9a35a", 3: "#5aa0c8", 4: "#b0604a", 5: "#8a7ac8", 6: "#4a9a8a",
          7: "#c8804a", 8: "#7a9a3a", 9: "#c85a7a", 10: "#6a6a8a", 11: "#9a5ac8", 12: GOLD}

MAP = 520      # a preview's board map is 520 by 520
CELL = MAP / 8


def board_map(k, doc):
    """The 8 by 8 board seen from above: counted cells bright, the others dim
    stone; arena 11 shows a few cells already fading; 0 and 12 show no shape."""
    out = [rect(0, 0, MAP, MAP, "#3a2a1e", 18, OUT, 5)]
    ground = GROUND.get(k, "#8a7a6a")
    rnd = random.Random(k)
    for r in range(8):
        for c in range(8):
            x, y = 8 + c * (MAP - 16) / 8, 8 + r * (MAP - 16) / 8
            w = (MAP - 16) / 8 - 6
            if k in (0, 12):
                fill, extra = "#8a7a6a", 'opacity="0.55"'
            elif SHAPES[k][r][c] == "X":
                fill = mix(ground, "#ffffff", 0.15 if (r + c) % 2 else 0.0)
                extra = ""
                if k == 11 and rnd.random() < 0.18:
                    extra = 'opacity="0.3"'
            else:
                fill, extra = "#5a4a3e", 'opacity="0.7"'
            out.append(rect(x + 3, y + 3, w, w, fill, 8, None, 0, extra))
            if k not in (0, 12) and SHAPES[k][r][c] == "X":
                out.append(rect(x + 9, y + 7, w - 12, 8, "#ffffff", 4, None, 0, 'opacity="0.25"'))
    if k == 12:
        out.append(text(MAP / 2, MAP / 2 + 110, "?", 330, GOLD, stroke=OUT, sw=22))
    if k == 0:
        out.append(text(MAP / 2, MAP / 2 + 40, "?", 160, "#f7ebcd", stroke=OUT, sw=14,
                        extra='opacity="0.8"'))
    return out


def preview_svg(k):
    """The preview's framed plate: the map on the left; its words are text of the content."""
    doc = Doc("v%d" % k)
    plate = doc.linear([(0, PARCH), (1, PARCH_DARK)])
    body = [rect(6, 10, 938, 690, "#1a1030", 30, None, 0, 'opacity="0.3"'),
            rect(2, 2, 938, 690, plate, 30, OUT, 5),
            rect(16, 16, 910, 662, "none", 22, GOLD_DARK, 3, 'opacity="0.6"'),
            g(board_map(k, doc), "translate(36 90)")]
    return document(944, 700, body, doc)


def button_svg(k):
    """An arena button: its ground colour and a small map of its shape."""
    doc = Doc("b%d" % k)
    ground = GROUND[k]
    fill = doc.linear([(0, light(ground, 0.3)), (1, dark(ground, 0.2))])
    body = [rect(4, 8, 218, 150, "#1a1030", 26, None, 0, 'opacity="0.3"'),
            rect(2, 2, 218, 150, fill, 26, OUT, 4),
            rect(10, 10, 202, 40, "#ffffff", 18, None, 0, 'opacity="0.18"')]
    # the little map on the right half; the number is text of the content
    cells = []
    for r in range(8):
        for c in range(8):
            on = (r + c) % 3 == 0 if k == 12 else SHAPES[k][r][c] == "X"
            cells.append(rect(118 + c * 11, 32 + r * 11, 9, 9, "#ffffff" if on else "#1a1030", 2, None, 0,
                              'opacity="%s"' % ("0.85" if on else "0.25")))
    body.append(g(cells))
    return document(224, 160, body, doc)


def select_svg():
    doc = Doc("s")
    fill = doc.linear([(0, "#ffe27a"), (0.5, GOLD), (1, GOLD_DARK)])
    body = [rect(6, 12, 640, 190, "#1a1030", 50, None, 0, 'opacity="0.35"'),
            rect(2, 2, 640, 190, fill, 50, OUT, 5),
            rect(20, 14, 604, 56, "#ffffff", 28, None, 0, 'opacity="0.3"')]
    return document(648, 200, body, doc)


def field_bg_svg():
    doc = Doc("f")
    sky = doc.linear([(0, "#f2a25a"), (0.5, "#f7d08a"), (1, "#fdf3d8")])
    sand = doc.linear([(0, "#d8b878"), (1, "#b08a50")])
    body = [rect(0, 0, 1080, 1920, sky, 0, None),
            cloud(200, 240, 50, "#ffffff", 'opacity="0.5"'),
            cloud(880, 420, 40, "#ffffff", 'opacity="0.45"'),
            mountains(900, 200, 21, "#c8a08a", extra='opacity="0.6"'),
            arena_building(540, 980, 700, 260, "#b8a48a", "#8a765e", flag_cols=(P1, P2)),
            rect(0, 940, 1080, 980, sand, 0, None),
            hills(1880, 40, 22, "#a8884a", extra='opacity="0.5"')]
    rnd = random.Random(9)
    dots = [circle(rnd.uniform(0, 1080), rnd.uniform(960, 1900), rnd.uniform(2, 5), "#8a6a3a", None, 0,
                   'opacity="0.35"') for _ in range(140)]
    body.append(g(dots))
    return document(1080, 1920, body, doc)


def pictures(monsters):
    files = [("field_bg.svg", 1080, 1920, field_bg_svg()),
             ("btn_select.svg", 648, 200, select_svg())]
    for k in range(0, 13):
        files.append(("field_map_%d.svg" % k, 944, 700, preview_svg(k)))
    for k in range(1, 13):
        files.append(("fieldbutton_%d.svg" % k, 224, 160, button_svg(k)))
    return files
