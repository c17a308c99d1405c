"""The squad screen: library strip, squad panels, buttons, ready dialog, backdrop and enlarged cards.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.

Sizes are in the pictures' own units. The squad panels are shown 1.2 times
larger (their labels are drawn so that they read at 40 units or more on the
screen); everything else is shown at its natural size.
"""

from .kit import (OUT, Doc, document, circle, rect, rect_d, holed, g, text, light, dark, text_width, star,
                  GOLD, GOLD_DARK, GOLD_LIGHT)
from . import creatures
from .screens import PLAYERS, INK, PARCH, PARCH_DARK, emblem, monster_markup

# Library strip: three columns of 195 by 195 thumbnails, 17 rows, 200 apart.
STRIP_W, STRIP_H = 600, 3400
THUMB, THUMB_PITCH = 195, 200
# The window of the screen through which the strip is seen.
WINDOW_X, WINDOW_Y, WINDOW_W, WINDOW_H = 244, 680, 600, 920

ZOOM_W, ZOOM_H = 948, 1500
ZOOM_CELL = 92          # claim grid cells of the enlarged card: 7 by 7 of these
SCROLL_W, SCROLL_H = 1405, 2440


def thumb_place(n):
    """Top left of monster n's thumbnail inside the strip."""
    i = n - 1
    return 2.5 + (i % 3) * THUMB_PITCH, 5 + (i // 3) * THUMB_PITCH


# ------------------------------------------------------------------ library

def strip_svg():
    doc = Doc("l")
    back = doc.linear([(0, "#4a2e20"), (0.5, "#5a3a28"), (1, "#4a2e20")], 0, 0, 1, 0)
    body = [rect(0, 0, STRIP_W, STRIP_H, back, 0, None)]
    shelf = doc.linear([(0, "#b07a4a"), (1, "#6a4228")])
    for r in range(17):
        y = 5 + r * THUMB_PITCH
        body.append(rect(6, y + THUMB - 14, STRIP_W - 12, 14, shelf, 3, "#2a180f", 2))
        body.append(rect(6, y + THUMB, STRIP_W - 12, 5, "#000000", 0, None, 'opacity="0.25"'))
    for n in range(1, 52):
        x, y = thumb_place(n)
        body.append(rect(x + 6, y + 6, THUMB - 12, THUMB - 26, "#fdf2d6", 18, "#c6ab7a", 2,
                         'opacity="0.18"'))
    return document(STRIP_W, STRIP_H, body, doc)


def well_svg():
    """The dark frame around the library window, drawn beneath the strip."""
    doc = Doc("w")
    wood = doc.linear([(0, "#9a6a42"), (0.5, "#7a4a2c"), (1, "#5a3220")], 0, 0, 1, 0)
    w, h = WINDOW_W + 24, WINDOW_H + 24
    body = [rect(2, 2, w - 4, h - 4, wood, 18, OUT, 4),
            rect(12, 12, w - 24, h - 24, "#24140c", 6, "#2a180f", 2)]
    return document(w, h, body, doc)


# ------------------------------------------------------------------ panels and buttons

def squad_panel_svg(player):
    doc = Doc("q")
    p = PLAYERS[player]
    fill = doc.linear([(0, "#4b4466"), (1, "#2c2742")])
    body = [rect(2, 2, 446, 261, fill, 22, OUT, 4),
            rect(2, 2, 446, 44, p["col"], 22, None),
            rect(2, 30, 446, 16, p["col"], 0, None),
            emblem(player, 28, 24, 16, doc),
            text(54, 38, "Player %d squad" % player, 34, "#ffffff", anchor="start", stroke=OUT, sw=5)]
    for k in range(8):
        x, y = 10 + 110 * (k % 4), 50 + 108 * (k // 4)
        body.append(rect(x + 2, y + 2, 96, 96, "#000000", 14, None, 'opacity="0.25"'))
    return document(450, 265, body, doc)


def button_svg(w, h, label, size, col, col_dark, player=None):
    doc = Doc("b")
    face = doc.linear([(0, light(col, 0.35)), (0.55, col), (1, col_dark)])
    body = [rect(4, 8, w - 8, h - 10, "#1a1030", 26, None, 'opacity="0.3"'),
            rect(3, 3, w - 6, h - 10, face, 26, OUT, 4),
            rect(10, 10, w - 20, h - 24, "none", 20, "#ffffff", 2, 'opacity="0.35"')]
    ty = h / 2 + size * 0.33
    if player:
        body.append(emblem(player, w / 2, 46, 26, doc))
        ty = h - 44
    body.append(text(w / 2, ty, label, size, "#ffffff", stroke=OUT, sw=7))
    return document(w, h, body, doc)


def budget_plate_svg(player):
    doc = Doc("p")
    p = PLAYERS[player]
    plate = doc.linear([(0, light(p["col"], 0.3)), (0.5, p["col"]), (1, p["dark"])])
    body = [rect(4, 8, 302, 180, "#1a1030", 26, None, 'opacity="0.25"'),
            rect(3, 3, 304, 180, plate, 26, OUT, 4),
            rect(10, 10, 290, 166, "none", 20, GOLD, 3),
            text(155, 58, "Player %d" % player, 42, "#ffffff", stroke=OUT, sw=6),
            rect(60, 78, 190, 92, dark(p["col"], 0.3), 18, OUT, 3)]
    return document(310, 190, body, doc)


def hint_svg():
    body = [rect(2, 2, 646, 196, PARCH, 20, "#5a3220", 3),
            text(325, 82, "Drag the shelf,", 46, INK),
            text(325, 150, "tap a monster", 46, INK)]
    return document(650, 200, body)


# ------------------------------------------------------------------ ready dialog

def ready_plate_svg():
    doc = Doc("r")
    wood = doc.linear([(0, "#8a5534"), (1, "#5a3220")])
    parch = doc.radial([(0, "#fffaea"), (0.7, PARCH), (1, PARCH_DARK)], cx=0.5, cy=0.4, r=0.75)
    body = [rect(6, 10, 918, 546, "#1a1030", 40, None, 'opacity="0.35"'),
            rect(3, 3, 924, 546, wood, 40, OUT, 4),
            rect(18, 18, 894, 516, parch, 28, "#5a3220", 3),
            text(465, 130, "Squads ready!", 78, INK),
            text(465, 200, "Both players have eight", 40, INK, bold=False)]
    return document(930, 560, body, doc)


# ------------------------------------------------------------------ enlarged view

def scrollplate_svg():
    doc = Doc("s")
    shade = doc.radial([(0, "#1a1030", 0.55), (1, "#1a1030", 0.9)])
    # The game lays the shade out at (-161, -320), reaching past the stage on every
    # side: only the part on the stage is ever seen, so only that part is shaded.
    on_stage = doc.clip(rect(161, 320, 1080, 1920, "#000", 0, None))
    body = [rect(0, 0, SCROLL_W, SCROLL_H, shade, 0, None, 'clip-path="%s"' % on_stage)]
    return document(SCROLL_W, SCROLL_H, body, doc)


def _targets(pattern):
    out = set()
    for off in pattern:
        dy = round(off / 14)
        out.add((off - 14 * dy, dy))
    return out


def zoom_svg(m):
    doc = Doc("z")
    n = m["number"]
    colour = creatures.COLOUR[n]
    wood = doc.linear([(0, "#8a5534"), (1, "#5a3220")])
    parch = doc.radial([(0, "#fffaea"), (0.7, PARCH), (1, PARCH_DARK)], cx=0.5, cy=0.4, r=0.75)
    glow = doc.radial([(0, "#ffffff"), (0.65, "#fdf2d6"), (1, "#f0d9a6")])
    pic_doc = Doc("m")
    pic = monster_markup(n, pic_doc)
    doc.defs.extend(pic_doc.defs)
    name_size = 84
    while text_width(m["name"], name_size) > ZOOM_W - 120:
        name_size -= 2
    # The picture and the claim pattern lie opaque on most of the parchment, their
    # strokes over the edges of the parchment's holes under them. (A hole under the
    # round medallion costs more in its curved edges than it saves.)
    parch_box = (20, 20, ZOOM_W - 40, ZOOM_H - 42, 34)
    pic_box = (60, 168, 460, 460, 36)
    cx, cy = 720, 360
    gx = (ZOOM_W - 7 * ZOOM_CELL) / 2
    gy = 660
    grid_box = (gx - 12, gy - 12, 7 * ZOOM_CELL + 24, 7 * ZOOM_CELL + 24, 20)
    body = [rect(8, 12, ZOOM_W - 12, ZOOM_H - 14, "#1a1030", 48, None, 'opacity="0.3"'),
            rect(4, 4, ZOOM_W - 8, ZOOM_H - 10, wood, 48, OUT, 5),
            holed(rect_d(*parch_box), [rect_d(*pic_box), rect_d(*grid_box)], parch),
            rect(*parch_box[:4], "none", parch_box[4], "#5a3220", 3),
            text(ZOOM_W / 2, 124, m["name"], name_size, INK),
            rect(*pic_box[:4], glow, pic_box[4], "#c6ab7a", 3),
            g(pic, "translate(75 183) scale(4.3)")]
    # The cost, large, in a gold medallion beside the picture.
    rim = doc.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 1, 1)
    body += [circle(cx, cy, 150, rim, OUT, 5),
             circle(cx, cy, 122, "#f7cf4f", GOLD_DARK, 4),
             text(cx, cy + 62, str(m["cost"]), 180, "#5a3a08", stroke="#fff3b0", sw=10),
             text(cx, cy + 210, "cost", 56, INK)]
    # The claim pattern: the monster at the centre, the cells it claims dark.
    body.append(rect(*grid_box[:4], "#e9d3a4", grid_box[4], "#b08a52", 3))
    targets = _targets(m["pattern"])
    for row in range(7):
        for col in range(7):
            dx, dy = col - 3, row - 3
            x, y = gx + col * ZOOM_CELL + 3, gy + row * ZOOM_CELL + 3
            s = ZOOM_CELL - 6
            if (dx, dy) == (0, 0):
                body.append(rect(x, y, s, s, colour, 12, OUT, 4))
                body.append(star(x + s / 2, y + s / 2 + 2, s * 0.4, s * 0.17, "#ffffff", stroke=OUT, sw=3))
            elif (dx, dy) in targets:
                body.append(rect(x, y, s, s, "#3b2a4a", 12, "#1f1428", 3))
                body.append(rect(x + 8, y + 8, s - 16, 10, "#6a5680", 5, None))
            else:
                body.append(rect(x, y, s, s, "#fbf3df", 12, "#c6ab7a", 2))
    claims = len(m["pattern"])
    caption = "claims nothing" if claims == 0 else "claims %d cell%s" % (claims, "" if claims == 1 else "s")
    body.append(text(ZOOM_W / 2, gy + 7 * ZOOM_CELL + 80, caption, 56, INK))
    body.append(text(ZOOM_W / 2, ZOOM_H - 44, "tap to close", 42, INK, bold=False,
                     extra='opacity="0.7"'))
    return document(ZOOM_W, ZOOM_H, body, doc)


def pictures(monsters):
    files = [("deck_strip.svg", STRIP_W, STRIP_H, strip_svg()),
             ("deck_well.svg", WINDOW_W + 24, WINDOW_H + 24, well_svg()),
             ("deck_hint.svg", 650, 200, hint_svg()),
             ("deck_remove.svg", 650, 150, button_svg(650, 150, "Remove", 64, "#b0455a", "#6a2030")),
             ("ready_plate.svg", 930, 560, ready_plate_svg()),
             ("ready_bereit.svg", 560, 170, button_svg(560, 170, "Ready!", 72, "#3a9a4a", "#1a5a2a")),
             ("ready_start.svg", 380, 170, button_svg(380, 170, "Start", 68, "#3a9a4a", "#1a5a2a")),
             ("ready_back.svg", 380, 170, button_svg(380, 170, "Back", 68, "#8a6a4a", "#4a3220")),
             ("scrollplate.svg", SCROLL_W, SCROLL_H, scrollplate_svg())]
    for p in (1, 2):
        col, col_dark = PLAYERS[p]["col"], PLAYERS[p]["dark"]
        files += [("deck_squad%d.svg" % p, 450, 265, squad_panel_svg(p)),
                  ("deck_budget%d.svg" % p, 310, 190, budget_plate_svg(p)),
                  ("deck_add%d.svg" % p, 216, 200, button_svg(216, 200, "Add", 60, col, col_dark, p)),
                  ("deck_random%d.svg" % p, 216, 200, button_svg(216, 200, "Random", 44, col, col_dark, p))]
    for m in monsters:
        files.append(("zoom_%d.svg" % m["number"], ZOOM_W, ZOOM_H, zoom_svg(m)))
    return files
