"""Cards, board cells, panels, coin, banners and the big backgrounds.

Every function returns the complete SVG text of one file.
"""

import math
import random

from .kit import (OUT, Doc, soft_shadow, document, rect_d, holed, circle, ellipse, rect, path, line, poly, g, text, f,
                  light, dark, mix, grey, text_width, star, star_points, smooth_closed,
                  P1, P1_DARK, P1_LIGHT, P2, P2_DARK, P2_LIGHT, GOLD, GOLD_DARK, GOLD_LIGHT)
from .face import sparkle
from . import creatures

INK = "#3a2418"          # brown ink for writing on parchment
PARCH = "#f7ebcd"
PARCH_DARK = "#e6cf9c"
WOOD = "#7a4a2c"
STONE = "#cfc6b2"

PLAYERS = {
    1: dict(col=P1, dark=P1_DARK, light=P1_LIGHT, shape="circle"),
    2: dict(col=P2, dark=P2_DARK, light=P2_LIGHT, shape="diamond"),
}


# --------------------------------------------------------------- emblems

def emblem_shape(player, cx, cy, r, fill, stroke=None, sw=0, extra=""):
    """The bare emblem outline: a circle for player 1, a diamond for player 2."""
    if PLAYERS[player]["shape"] == "circle":
        return circle(cx, cy, r, fill, stroke, sw, extra)
    r *= 1.18   # a diamond looks smaller than a circle of the same radius
    return poly([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], fill, stroke, sw, extra)


def emblem(player, cx, cy, r, doc, ring="#ffffff", edge=None):
    """A badge-style emblem: dark edge, light ring, player-coloured core."""
    p = PLAYERS[player]
    edge = edge or OUT
    core = doc.radial([(0, light(p["col"], 0.35)), (0.7, p["col"]), (1, p["dark"])],
                      cx=0.38, cy=0.32, r=0.8)
    return (emblem_shape(player, cx, cy, r, ring, edge, max(2, r * 0.16)) +
            emblem_shape(player, cx, cy, r * 0.62, core, edge, max(1.2, r * 0.08)) +
            emblem_shape(player, cx - r * 0.14, cy - r * 0.16, r * 0.18, "#ffffff", None, 0,
                         'opacity="0.7"'))


# --------------------------------------------------------------- monsters

def monster_markup(number, doc):
    return "".join(creatures.DRAW[number](doc))


def monster_svg(number):
    doc = Doc("m")
    return document(100, 100, monster_markup(number, doc), doc)


# --------------------------------------------------------------- cards

GRID_X, GRID_Y, GRID_CELL = 146, 243, 19
NAME_BOX = (24, 22, 252, 52, 12)
PICTURE_BOX = (68, 82, 164, 152, 20)
GRID_BOX = (GRID_X - 5, GRID_Y - 5, GRID_CELL * 7 + 10, GRID_CELL * 7 + 10, 8)


def _card_frame(doc, holes=True):
    """The wooden frame and parchment of a card; with holes in the parchment under
    the opaque name plate, picture and claim pattern of a monster's card."""
    wood = doc.linear([(0, "#8a5534"), (1, "#5a3220")])
    parch = doc.radial([(0, "#fffaea"), (0.7, PARCH), (1, PARCH_DARK)], cx=0.5, cy=0.4, r=0.75)
    out = [rect(4, 6, 292, 390, "#1a1030", 24, None, extra='opacity="0.25"'),
           rect(3, 3, 294, 390, wood, 24, OUT, 3),
           rect(9, 9, 282, 378, "none", 19, "#c9962f", 2),
           # The strokes of what lies on the holes cover the holes' edges.
           holed(rect_d(14, 14, 272, 368, 15), [rect_d(*NAME_BOX), rect_d(*PICTURE_BOX),
                                                 rect_d(*GRID_BOX)] if holes else [], parch),
           rect(14, 14, 272, 368, "none", 15, "#5a3220", 2)]
    for x, y in ((24, 24), (276, 24), (24, 372), (276, 372)):
        out.append(sparkle(x, y, 6, GOLD))
    return "".join(out)


def _name(name):
    size = 40
    while text_width(name, size) > 242 and size > 34:
        size -= 1
    return (rect(*NAME_BOX[:4], "#f1ddb0", NAME_BOX[4], "#b08a52", 1.6) +
            text(150, 48 + size * 0.36, name, size, INK))


def _cost_badge(cost, doc):
    cx, cy = 76, 304
    rim = doc.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 1, 1)
    face = doc.radial([(0, "#fff6c0"), (0.6, "#f7cf4f"), (1, "#d99a22")], cx=0.4, cy=0.35, r=0.75)
    ticks = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        ticks.append("M%s,%s L%s,%s" % (f(cx + 42 * math.cos(a)), f(cy + 42 * math.sin(a)),
                                        f(cx + 46 * math.cos(a)), f(cy + 46 * math.sin(a))))
    return "".join([
        circle(cx + 2, cy + 3, 48, "#1a1030", None, extra='opacity="0.2"'),
        circle(cx, cy, 48, rim, OUT, 3),
        line(" ".join(ticks), GOLD_DARK, 1.6),
        circle(cx, cy, 38, face, GOLD_DARK, 2.2),
        text(cx, cy + 19, str(cost), 54, "#5a3a08", stroke="#fff3b0", sw=5),
        text(cx, 374, "COST", 16, "#7a5a30")])


def _pattern_grid(pattern, colour):
    out = [rect(*GRID_BOX[:4], "#e9d3a4", GRID_BOX[4], "#b08a52", 1.6)]
    targets = set()
    for off in pattern:
        dy = round(off / 14)
        dx = off - 14 * dy
        targets.add((dx, dy))
    for row in range(7):
        for col in range(7):
            dx, dy = col - 3, row - 3
            x, y = GRID_X + col * GRID_CELL + 1, GRID_Y + row * GRID_CELL + 1
            s = GRID_CELL - 2
            if (dx, dy) == (0, 0):
                out.append(rect(x, y, s, s, colour, 3, OUT, 1.6))
                out.append(star(x + s / 2, y + s / 2 + 0.5, s * 0.42, s * 0.18, "#ffffff",
                                stroke=OUT, sw=1.2))
            elif (dx, dy) in targets:
                out.append(rect(x, y, s, s, "#3b2a4a", 3, "#1f1428", 1.2))
                out.append(rect(x + 2, y + 2, s - 4, 3, "#6a5680", 1.5, None))
            else:
                out.append(rect(x, y, s, s, "#fbf3df", 3, "#c6ab7a", 1))
    return "".join(out)


def card_svg(m):
    doc = Doc("c")
    n = m["number"]
    glow = doc.radial([(0, "#ffffff"), (0.65, "#fdf2d6"), (1, "#f0d9a6")])
    pic_doc = Doc("m")
    pic = monster_markup(n, pic_doc)
    doc.defs.extend(pic_doc.defs)
    body = [_card_frame(doc),
            _name(m["name"]),
            rect(*PICTURE_BOX[:4], glow, PICTURE_BOX[4], "#c6ab7a", 1.6),
            g(pic, "translate(75 83) scale(1.5)"),
            _cost_badge(m["cost"], doc),
            _pattern_grid(m["pattern"], creatures.COLOUR[n])]
    return document(300, 400, body, doc)


def card_empty_svg():
    doc = Doc("c")
    glow = doc.radial([(0, "#ffffff"), (0.65, "#fdf2d6"), (1, "#f0d9a6")])
    body = [_card_frame(doc, holes=False),
            rect(24, 22, 252, 52, "#f1ddb0", 12, "#b08a52", 1.6, extra='opacity="0.6"'),
            rect(68, 82, 164, 152, glow, 20, "#c6ab7a", 1.6, extra='opacity="0.8"'),
            text(150, 212, "?", 170, INK, extra='opacity="0.14"'),
            text(150, 300, "Pick a", 40, INK),
            text(150, 346, "monster", 40, INK)]
    return document(300, 400, body, doc)


# --------------------------------------------------------------- board cells

def _tile(doc, base, edge_light, edge_dark, seed, tufts=True, cracks=False):
    rnd = random.Random(seed)
    fill = doc.linear([(0, light(base, 0.18)), (1, dark(base, 0.1))], 0, 0, 1, 1)
    out = [rect(0, 0, 120, 120, dark(base, 0.45), 10, None),
           rect(3, 3, 114, 114, fill, 9, None),
           path("M6,114 L6,12 Q6,6 12,6 L114,6", "none", edge_light, 3),
           path("M114,8 L114,108 Q114,114 108,114 L8,114", "none", edge_dark, 3)]
    for _ in range(9):
        x, y = rnd.uniform(14, 106), rnd.uniform(14, 106)
        out.append(ellipse(x, y, rnd.uniform(1.5, 3.5), rnd.uniform(1, 2.2), dark(base, 0.15),
                           None, extra='opacity="0.35"'))
    if tufts:
        for x, y in ((12, 108), (104, 14)):
            out.append(path("M%s,%s l-3,-8 l4,5 l1,-9 l3,9 l3,-6 l-1,9 Z" % (f(x), f(y)),
                            "#7fb85a", None, extra='opacity="0.8"'))
    if cracks:
        out.append(line("M8,34 L30,42 L38,60 L58,66 M38,60 L34,80 L20,90 M74,8 L78,28 L96,40 "
                        "L112,44 M78,28 L70,44 M60,112 L66,92 L86,84 L100,96",
                        dark(base, 0.55), 2.2))
        out.append(line("M9,36 L30,44 L38,62 L58,68 M76,10 L79,28 L96,42",
                        light(base, 0.35), 1, 'opacity="0.6"'))
    return "".join(out)


def cell_empty_svg():
    doc = Doc("t")
    return document(120, 120, _tile(doc, STONE, "#f2ecdf", "#8f8672", 7), doc)


def held_base(player):
    """A held cell's ground: player 1's deep blue and player 2's pale amber lie
    far apart in lightness, not only in hue, so every eye tells them apart."""
    return dark(P1, 0.38) if player == 1 else light(P2, 0.55)


def cell_held_svg(player):
    doc = Doc("t")
    p = PLAYERS[player]
    base = held_base(player)
    body = [_tile(doc, base, light(base, 0.5), p["dark"], 11 + player, tufts=False),
            emblem_shape(player, 60, 60, 30, "#ffffff", None, 0, 'opacity="0.25"'),
            emblem(player, 60, 60, 22, doc)]
    return document(120, 120, body, doc)


def cell_monster_svg(player):
    doc = Doc("t")
    p = PLAYERS[player]
    frame = doc.linear([(0, light(p["col"], 0.25)), (1, p["dark"])], 0, 0, 1, 1)
    inner = doc.radial([(0, light(p["col"], 0.85)), (0.75, light(p["col"], 0.6)),
                        (1, light(p["col"], 0.35))])
    body = [rect(0, 0, 120, 120, frame, 10, OUT, 2),
            rect(9, 9, 102, 102, inner, 6, p["dark"], 2),
            rect(12, 12, 96, 96, "none", 4, "#ffffff", 1.2, 'opacity="0.5"'),
            emblem(player, 14, 14, 11, doc),
            emblem_shape(player, 106, 106, 5, "#ffffff", p["dark"], 1.5, 'opacity="0.9"')]
    return document(120, 120, body, doc)


def cell_beaten_svg(player):
    doc = Doc("t")
    p = PLAYERS[player]
    base = grey(held_base(player), 0.28)
    ring = grey(p["col"], 0.45)
    body = [_tile(doc, base, light(base, 0.4), dark(base, 0.4), 21 + player, tufts=False,
                  cracks=True),
            rect(3, 3, 114, 114, "#3a3440", 9, None, 'opacity="0.18"'),
            emblem_shape(player, 60, 60, 22, light(ring, 0.55), "#3a3440", 3.5),
            emblem_shape(player, 60, 60, 13, ring, "#3a3440", 2),
            line("M44,46 L56,58 L52,66 L64,78", "#3a3440", 2.4)]
    return document(120, 120, body, doc)


# --------------------------------------------------------------- squad panels

def panel_svg(player):
    doc = Doc("p")
    p = PLAYERS[player]
    bodyfill = doc.linear([(0, "#4b4466"), (1, "#2c2742")])
    head = doc.linear([(0, "#2e2746"), (1, "#1c1730")])
    shape = "M0,40 Q0,4 36,4 L1044,4 Q1080,4 1080,40 L1080,460 L0,460 Z"
    label = "Player %d" % player
    tw = text_width(label, 46)
    x0 = 540 - (tw + 70) / 2
    body = [path(shape, bodyfill, OUT, 4),
            path("M2,40 Q2,6 36,6 L1044,6 Q1078,6 1078,40 L1078,74 L2,74 Z", head, None),
            rect(2, 72, 1076, 7, p["col"], 0, None),
            rect(2, 79, 1076, 3, "#000000", 0, None, 'opacity="0.25"'),
            line("M40,10 L1040,10", "#ffffff", 2, 'opacity="0.18"'),
            rect(24, 98, 1032, 346, "none", 26, "#ffffff", 2, 'opacity="0.08"'),
            emblem(player, x0 + 24, 41, 22, doc),
            text(x0 + 66, 57, label, 46, p["col"], anchor="start", stroke="#ffffff", sw=6),
            emblem_shape(player, 60, 41, 8, p["col"], "#ffffff", 2, 'opacity="0.7"'),
            emblem_shape(player, 1020, 41, 8, p["col"], "#ffffff", 2, 'opacity="0.7"')]
    return document(1080, 460, body, doc)


def slot_bg_svg():
    doc = Doc("s")
    fill = doc.radial([(0, "#fffaf0"), (0.7, "#f3e4c2"), (1, "#dcc391")])
    body = [rect(5, 7, 90, 90, "#1a1030", 16, None, 'opacity="0.25"'),
            rect(4, 4, 92, 92, fill, 16, OUT, 2.5),
            rect(8, 8, 84, 84, "none", 12, "#c9962f", 2)]
    return document(100, 100, body, doc)


def slot_empty_svg():
    body = [rect(6, 6, 88, 88, "#ffffff", 16, None, 'opacity="0.07"'),
            rect(6, 6, 88, 88, "none", 16, "#d9d0ee", 2.5,
                 'stroke-dasharray="9 7" opacity="0.55"'),
            line("M50,38 L50,62 M38,50 L62,50", "#d9d0ee", 4, 'opacity="0.35"')]
    return document(100, 100, body)


# --------------------------------------------------------------- scenery pieces

def cloud(cx, cy, s, fill, extra=""):
    parts = [(0, 0, 1.0), (-1.1, 0.25, 0.75), (1.1, 0.2, 0.8), (-0.5, -0.45, 0.7),
             (0.55, -0.5, 0.75)]
    inner = "".join(circle(cx + dx * s, cy + dy * s, r * s, fill, None) for dx, dy, r in parts)
    inner += ellipse(cx, cy + 0.45 * s, 1.9 * s, 0.5 * s, fill, None)
    return g(inner, extra=extra)


def hills(y_base, amp, seed, fill, w=1080, h=1920, n=9, extra=""):
    rnd = random.Random(seed)
    pts = []
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, y_base - rnd.uniform(0.2, 1.0) * amp))
    d = "M0,%s " % f(h) + "L%s,%s " % (f(pts[0][0]), f(pts[0][1]))
    for a, b in zip(pts, pts[1:]):
        mx = (a[0] + b[0]) / 2
        d += "Q%s,%s %s,%s " % (f(a[0]), f(a[1]), f(mx), f((a[1] + b[1]) / 2))
    d += "L%s,%s L%s,%s Z" % (f(w), f(pts[-1][1]), f(w), f(h))
    return path(d, fill, None, extra=extra)


def mountains(y_base, amp, seed, fill, w=1080, n=7, extra=""):
    rnd = random.Random(seed)
    d = "M0,%s" % f(y_base + 400)
    x = -40
    d += " L%s,%s" % (f(x), f(y_base))
    while x < w + 40:
        peak = x + rnd.uniform(60, 160)
        x2 = peak + rnd.uniform(60, 160)
        d += " L%s,%s L%s,%s" % (f(peak), f(y_base - rnd.uniform(0.4, 1) * amp), f(x2),
                                 f(y_base - rnd.uniform(0, 0.25) * amp))
        x = x2
    d += " L%s,%s Z" % (f(w + 40), f(y_base + 400))
    return path(d, fill, None, extra=extra)


def arena(cx, base, width, height, fill, arch, flags=True, flag_cols=(P1, P2)):
    """A round stone arena seen from outside: two tiers of arches and a crown of flags."""
    w2 = width / 2
    out = [path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(cx - w2), f(base), f(cx - w2), f(base - height), f(cx), f(base - height * 1.16),
        f(cx + w2), f(base - height), f(cx + w2), f(base)), fill, None)]
    for tier, (top, hgt) in enumerate(((0.12, 0.36), (0.56, 0.3))):
        n = 9 if tier == 0 else 11
        aw = width / n
        for i in range(n):
            x = cx - w2 + aw * (i + 0.22)
            yb = base - height * top
            ah = height * hgt
            out.append(path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % (
                f(x), f(yb), f(x), f(yb - ah + aw * 0.28), f(aw * 0.28), f(aw * 0.28),
                f(x + aw * 0.56), f(yb - ah + aw * 0.28), f(x + aw * 0.56), f(yb)), arch, None))
    out.append(rect(cx - w2, base - height * 0.5, width, height * 0.04, arch, 0, None,
                    'opacity="0.6"'))
    out.append(path("M%s,%s Q%s,%s %s,%s" % (f(cx - w2), f(base - height), f(cx),
                                              f(base - height * 1.16), f(cx + w2),
                                              f(base - height)),
                    "none", light(fill, 0.3), max(2, height * 0.025)))
    out.append(rect(cx - w2, base - height * 0.06, width, height * 0.06, dark(fill, 0.2), 0,
                    None))
    if flags:
        for i, x in enumerate((cx - w2 * 0.8, cx - w2 * 0.35, cx + w2 * 0.35, cx + w2 * 0.8)):
            top = base - height * (1.0 + 0.1 * (1 - abs(x - cx) / w2)) - height * 0.28
            out.append(line("M%s,%s L%s,%s" % (f(x), f(base - height), f(x), f(top)), fill,
                            max(2, width / 200)))
            fc = flag_cols[i % 2]
            fl = height * 0.16
            out.append(path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s L%s,%s Z" % (
                f(x), f(top), f(fl * 0.5), f(-fl * 0.2), f(fl), f(fl * 0.1), f(fl * 0.5),
                f(fl * 0.3), f(fl), f(fl * 0.1), f(x), f(top + fl * 0.6)), fc, None))
    return "".join(out)


def rays(cx, cy, n, length, colour, opacity, seed=3):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        a = math.pi + math.pi * (i + 0.5) / n
        wdt = rnd.uniform(0.03, 0.07)
        pts = [(cx, cy), (cx + length * math.cos(a - wdt), cy + length * math.sin(a - wdt)),
               (cx + length * math.cos(a + wdt), cy + length * math.sin(a + wdt))]
        out.append(poly(pts, colour, None, extra='opacity="%s"' % f(opacity)))
    return "".join(out)


def torch(x, y, doc, s=1.0):
    flame = doc.linear([(0, "#fff3a0"), (0.5, "#ffb13a"), (1, "#ff5a36")], 0, 1, 0, 0)
    halo = doc.radial([(0, "#ffd36a", 0.5), (1, "#ffd36a", 0)])
    return "".join([
        circle(x, y - 30 * s, 70 * s, halo, None),
        path("M%s,%s l%s,%s l%s,0 Z" % (f(x - 9 * s), f(y - 18 * s), f(5 * s), f(60 * s),
                                          f(8 * s)), "#5a3a24", OUT, 2.5 * s),
        rect(x - 13 * s, y - 24 * s, 26 * s, 10 * s, "#8a6a4a", 3 * s, OUT, 2.5 * s),
        path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            f(x), f(y - 70 * s), f(x + 6 * s), f(y - 52 * s), f(x + 16 * s), f(y - 44 * s),
            f(x + 12 * s), f(y - 28 * s), f(x + 6 * s), f(y - 22 * s), f(x - 12 * s),
            f(y - 22 * s), f(x - 14 * s), f(y - 34 * s)), flame, OUT, 2 * s),
        path("M%s,%s C%s,%s %s,%s %s,%s Z" % (f(x - 14 * s), f(y - 34 * s), f(x - 14 * s),
                                              f(y - 48 * s), f(x - 4 * s), f(y - 56 * s), f(x),
                                              f(y - 70 * s)), flame, None)])


def speckles(doc, x0, y0, x1, y1, n, colour, seed, rmin=1.5, rmax=4, op=0.25):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        out.append(ellipse(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax),
                           rnd.uniform(rmin, rmax) * 0.6, colour, None))
    return g(out, extra='opacity="%s"' % f(op))


def banner_flag(x, y, w, h, col, player, doc):
    """A hanging cloth banner with the player's emblem."""
    cloth = doc.linear([(0, light(col, 0.15)), (1, dark(col, 0.2))], 0, 0, 1, 0)
    return "".join([
        rect(x - 10, y - 8, w + 20, 12, "#6a4a2e", 6, OUT, 3),
        path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
            f(x), f(y), f(x + w), f(y), f(x + w), f(y + h), f(x + w / 2), f(y + h - w * 0.35),
            f(x), f(y + h)), cloth, OUT, 3),
        line("M%s,%s L%s,%s M%s,%s L%s,%s" % (f(x + 8), f(y + 6), f(x + 8), f(y + h - 8),
                                            f(x + w - 8), f(y + 6), f(x + w - 8), f(y + h - 8)),
             GOLD, 3, 'opacity="0.8"'),
        emblem(player, x + w / 2, y + h * 0.4, w * 0.24, doc)])


# --------------------------------------------------------------- battle screen

def battle_bg_svg():
    doc = Doc("b")
    sky = doc.linear([(0, "#8fd0e8"), (0.6, "#cfe9e6"), (1, "#f6e8c8")])
    sand = doc.linear([(0, "#e8cf9a"), (1, "#c9a66c")])
    wall = doc.linear([(0, "#b9a88e"), (1, "#8d7c66")])
    frame = doc.linear([(0, "#8a5a36"), (0.5, "#6a4128"), (1, "#4a2a18")], 0, 0, 1, 1)
    recess = doc.linear([(0, "#6e5a44"), (1, "#8a7458")])
    body = [rect(0, 0, 1080, 1920, sky, 0, None),
            cloud(180, 120, 46, "#ffffff", 'opacity="0.8"'),
            cloud(620, 70, 34, "#ffffff", 'opacity="0.7"'),
            cloud(930, 190, 40, "#ffffff", 'opacity="0.75"'),
            mountains(330, 120, 5, "#a8c7cf", extra='opacity="0.8"'),
            # arena wall with arches and the crowd behind the board
            path("M0,260 Q540,200 1080,260 L1080,560 L0,560 Z", wall, None),
            rect(0, 250, 1080, 26, "#d8c9ae", 0, None)]
    rnd = random.Random(9)
    crowd = []
    for row, yy in enumerate((300, 352, 404)):
        for i in range(28):
            x = i * 40 + (20 if row % 2 else 0) + rnd.uniform(-6, 6)
            c = rnd.choice(["#e06a6a", "#f2c240", "#7fc46a", "#a07ad6", "#f2a5c0", "#6ac4c8",
                            P1, P2])
            crowd.append(circle(x, yy, 13, dark(c, 0.25), None))
            crowd.append(circle(x, yy - 18, 9, "#e8c8a8", None))
    body.append(g(crowd, extra='opacity="0.5"'))
    body += [rect(0, 430, 1080, 40, "#a08e74", 0, None),
             rect(0, 430, 1080, 6, "#d8c9ae", 0, None),
             rect(0, 470, 1080, 1450, sand, 0, None),
             speckles(doc, 0, 480, 1080, 1920, 260, "#8d6e44", 4, op=0.3),
             speckles(doc, 0, 480, 1080, 1920, 140, "#fff4d8", 5, op=0.35)]
    for i in range(10):
        x = 54 + i * 108
        body.append(rect(x - 4, 260, 8, 170, "#7d6d58", 0, None, 'opacity="0.35"'))
    # the card stand: a soft recess under where the card is shown
    body += [rect(54, 40, 328, 426, "#3a2a1c", 30, None, 'opacity="0.22"'),
             rect(58, 44, 320, 416, recess, 26, "#4a3a2a", 3),
             rect(62, 48, 312, 408, "none", 24, "#2a1e14", 4, 'opacity="0.4"'),
             path("M84,458 L352,458", "none", "#fff4d8", 2, 'opacity="0.5"')]
    # the board frame: shadow, wooden frame, gold inlay, dark floor under the cells
    body += soft_shadow(doc, 30, 484, 1020, 1010, 40, "#1a1030", 0.35, 12)
    body += [rect(28, 468, 1024, 1024, frame, 34, OUT, 4),
             rect(38, 478, 1004, 1004, "none", 28, GOLD, 3, 'opacity="0.85"'),
             rect(54, 494, 972, 972, "#2a2238", 10, "#1a1424", 3),
             rect(60, 500, 960, 960, "#3a3348", 4, None)]
    for x, y in ((44, 484), (1036, 484), (44, 1476), (1036, 1476)):
        body.append(circle(x, y, 10, GOLD, OUT, 2.5))
        body.append(circle(x - 3, y - 3, 3, "#fff6c0", None))
    for i in range(1, 8):
        body.append(line("M%d,500 L%d,1460 M60,%d L1020,%d" % (60 + 120 * i, 60 + 120 * i,
                                                                500 + 120 * i, 500 + 120 * i),
                         "#4a4260", 2))
    body.append(rect(0, 1600, 1080, 320, "#000000", 0, None, 'opacity="0.06"'))
    return document(1080, 1920, body, doc)


def status_plate_svg(player):
    doc = Doc("s")
    p = PLAYERS[player]
    plate = doc.linear([(0, light(p["col"], 0.3)), (0.5, p["col"]), (1, p["dark"])])
    well = doc.linear([(0, dark(p["col"], 0.28)), (1, dark(p["col"], 0.12))])
    body = [rect(8, 12, 588, 164, "#1a1030", 34, None, 'opacity="0.25"'),
            rect(6, 6, 588, 164, plate, 34, OUT, 4),
            rect(14, 14, 572, 148, "none", 28, GOLD, 3),
            path("M40,22 L560,22", "none", "#ffffff", 3, 'opacity="0.3"'),
            emblem(player, 74, 88, 40, doc),
            text(132, 106, "Player %d" % player, 48, "#ffffff", anchor="start", stroke=OUT,
                 sw=7),
            rect(420, 30, 158, 116, well, 22, OUT, 3),
            rect(425, 35, 148, 106, "none", 18, "#ffffff", 1.5, 'opacity="0.25"')]
    return document(600, 180, body, doc)


# --------------------------------------------------------------- coin

def _coin_rim(doc, cx=180, cy=180, r=172):
    rim = doc.linear([(0, GOLD_LIGHT), (0.45, GOLD), (1, GOLD_DARK)], 0, 0, 1, 1)
    ticks = []
    for i in range(60):
        a = 2 * math.pi * i / 60
        ticks.append("M%s,%s L%s,%s" % (f(cx + (r - 16) * math.cos(a)),
                                        f(cy + (r - 16) * math.sin(a)),
                                        f(cx + (r - 5) * math.cos(a)),
                                        f(cy + (r - 5) * math.sin(a))))
    return (circle(cx, cy, r, rim, OUT, 5) + line(" ".join(ticks), GOLD_DARK, 3) +
            circle(cx, cy, r - 20, "none", "#fff3b0", 3))


def coin_face_svg(player):
    doc = Doc("k")
    p = PLAYERS[player]
    face = doc.radial([(0, light(p["col"], 0.45)), (0.6, p["col"]), (1, p["dark"])],
                      cx=0.38, cy=0.32, r=0.8)
    body = [_coin_rim(doc),
            circle(180, 180, 146, face, GOLD_DARK, 4),
            emblem_shape(player, 180, 180, 118, light(p["col"], 0.3), "#ffffff", 6,
                         'opacity="0.55"'),
            text(184, 252, str(player), 200, OUT),
            text(180, 248, str(player), 200, "#ffffff", stroke=OUT, sw=12),
            path("M90,110 Q140,50 230,62", "none", "#ffffff", 10, 'opacity="0.3"')]
    return document(360, 360, body, doc)


def coin_edge_svg():
    doc = Doc("k")
    edge = doc.linear([(0, GOLD_DARK), (0.35, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DARK)], 0, 0, 1, 0)
    ridges = "".join("M166,%d L194,%d " % (y, y) for y in range(30, 340, 12))
    body = [ellipse(180, 180, 20, 172, edge, OUT, 4),
            line(ridges, GOLD_DARK, 2, 'opacity="0.7"'),
            ellipse(176, 120, 4, 80, "#ffffff", None, 'opacity="0.45"')]
    return document(360, 360, body, doc)


def coin_banner_svg(player):
    doc = Doc("n")
    p = PLAYERS[player]
    cloth = doc.linear([(0, "#fffaf0"), (0.55, "#f6e6c2"), (1, "#e2c68c")])
    fold = dark("#e2c68c", 0.3)
    label = "Player %d begins" % player
    size = 64
    while text_width(label, size) > 640:
        size -= 2
    body = [path("M10,60 L120,60 L120,160 L10,160 L44,110 Z", cloth, OUT, 4),
            path("M890,60 L780,60 L780,160 L890,160 L856,110 Z", cloth, OUT, 4),
            poly([(120, 160), (80, 140), (120, 140)], fold, OUT, 3),
            poly([(780, 160), (820, 140), (780, 140)], fold, OUT, 3),
            path("M80,24 Q450,4 820,24 L820,140 Q450,120 80,140 Z", cloth, OUT, 5),
            path("M92,36 Q450,17 808,36", "none", GOLD, 3),
            path("M92,128 Q450,109 808,128", "none", GOLD, 3),
            emblem(player, 128, 80, 24, doc), emblem(player, 772, 80, 24, doc),
            text(450, 80 + size * 0.36, label, size, p["col"], stroke=OUT, sw=8)]
    return document(900, 180, body, doc)


# --------------------------------------------------------------- opening, title, deck

def opening_bg_svg():
    doc = Doc("o")
    sky = doc.linear([(0, "#2a1b4e"), (0.3, "#6a2f72"), (0.55, "#d4556a"), (0.75, "#f59a4a"),
                      (0.86, "#ffd36e"), (1, "#ffe9a8")])
    sun = doc.radial([(0, "#fffbe0"), (0.35, "#ffe79a"), (0.6, "#ffc45a", 0.6),
                      (1, "#ff9a4a", 0)])
    ground = doc.linear([(0, "#3a2250"), (1, "#1a1030")])
    body = [rect(0, 0, 1080, 1920, sky, 0, None)]
    rnd = random.Random(1)
    stars = [circle(rnd.uniform(0, 1080), rnd.uniform(0, 520), rnd.uniform(1, 3), "#ffffff", None)
             for _ in range(70)]
    body.append(g(stars, extra='opacity="0.7"'))
    body += [rays(540, 1080, 16, 1500, "#fff3c0", 0.12),
             # the opaque mountains in front hide all of the sun below 1330
             circle(540, 1080, 420, sun, None,
                    'clip-path="%s"' % doc.clip(rect(0, 0, 1080, 1332, "#000", 0, None))),
             circle(540, 1080, 150, "#fff6d0", None, 'opacity="0.95"'),
             cloud(200, 760, 60, "#ffb48a", 'opacity="0.55"'),
             cloud(860, 640, 70, "#ff9f8a", 'opacity="0.5"'),
             cloud(720, 900, 44, "#ffd09a", 'opacity="0.55"'),
             cloud(140, 1010, 40, "#ffd8a0", 'opacity="0.5"'),
             mountains(1240, 260, 2, "#8a3f6e", extra='opacity="0.85"'),
             mountains(1330, 200, 8, "#5f2d62"),
             arena(540, 1420, 760, 330, "#3f2250", "#ffb060"),
             hills(1500, 80, 4, "#2e1a44"),
             hills(1640, 60, 6, ground)]
    birds = []
    for x, y, s in ((300, 560, 1.2), (360, 610, 0.9), (760, 480, 1.0), (820, 520, 0.7)):
        birds.append(path("M%s,%s q%s,%s %s,0 q%s,%s %s,0" % (
            f(x - 20 * s), f(y), f(10 * s), f(-12 * s), f(20 * s), f(10 * s), f(-12 * s),
            f(20 * s)), "none", "#2a1b4e", 4 * s))
    body += birds
    body += [torch(120, 1720, doc, 1.3), torch(960, 1720, doc, 1.3),
             rect(0, 1800, 1080, 120, "#120a22", 0, None, 'opacity="0.5"')]
    return document(1080, 1920, body, doc)


def title_bg_svg():
    doc = Doc("t")
    sky = doc.linear([(0, "#7cc6ee"), (0.55, "#c6e8f2"), (1, "#fdf3d8")])
    body = [rect(0, 0, 1080, 1920, sky, 0, None),
            circle(860, 260, 160, "#fff6c8", None, 'opacity="0.35"'),
            circle(860, 260, 90, "#fffbe6", None, 'opacity="0.9"'),
            cloud(180, 300, 60, "#ffffff", 'opacity="0.85"'),
            cloud(620, 520, 44, "#ffffff", 'opacity="0.75"'),
            cloud(900, 760, 54, "#ffffff", 'opacity="0.7"'),
            cloud(260, 900, 38, "#ffffff", 'opacity="0.6"'),
            mountains(1180, 240, 11, "#a9c9d8", extra='opacity="0.9"'),
            mountains(1260, 160, 12, "#8fb7c4"),
            arena(540, 1330, 520, 220, "#b8a48a", "#8a765e", flag_cols=(P1, P2)),
            hills(1400, 90, 13, "#9fd27a"),
            hills(1520, 80, 14, "#7fc25e"),
            hills(1680, 70, 15, "#62a84a")]
    rnd = random.Random(5)
    trees = []
    for i in range(12):
        x = rnd.uniform(20, 1060)
        y = rnd.uniform(1560, 1800)
        s = rnd.uniform(0.7, 1.2)
        trees.append(rect(x - 5 * s, y, 10 * s, 34 * s, "#7a5238", 3, None))
        trees.append(circle(x, y - 10 * s, 30 * s, "#4f9a3e", None))
        trees.append(circle(x - 10 * s, y - 20 * s, 14 * s, "#6fbf52", None))
    body.append(g(trees))
    body.append(speckles(doc, 0, 1450, 1080, 1920, 120, "#ffffff", 16, 2, 4, 0.35))
    return document(1080, 1920, body, doc)


def vignette(doc, w, h, depth, clear=0.7, bands=16):
    """Darkens the picture's edges towards depth, from clear (the share of the
    half-width and half-height) outwards.

    A gradient costs as much to work out where it is see-through as where it
    shows, so the clear middle is left out: the shade is laid in whole-pixel
    boxes round it (no edges to smooth, no seams), all sharing one gradient over
    the whole picture, as one box the size of the picture would show it."""
    shade = doc.radial([(0, "#000000", 0), (clear, "#000000", 0), (1, "#000000", depth)],
                       user=True, transform="matrix(%s 0 0 %s 0 0)" % (f(w), f(h)))
    rx, ry = w / 2 * clear, h / 2 * clear
    top, bottom = math.floor(h / 2 - ry), math.ceil(h / 2 + ry)
    boxes = [(0, 0, w, top), (0, bottom, w, h - bottom)]
    edges = [round(top + (bottom - top) * k / bands) for k in range(bands + 1)]
    for y0, y1 in zip(edges, edges[1:]):
        # the clear part of this band: the ellipse's chord where it is narrowest
        far = max(abs(y0 - h / 2), abs(y1 - h / 2)) / ry
        half = rx * math.sqrt(max(0.0, 1 - far * far))
        left, right = math.ceil(w / 2 - half), math.floor(w / 2 + half)
        if right <= left:
            boxes.append((0, y0, w, y1 - y0))
        else:
            boxes += [(0, y0, left, y1 - y0), (right, y0, w - right, y1 - y0)]
    return "".join(rect(x, y, bw, bh, shade, 0, None) for x, y, bw, bh in boxes if bw > 0 and bh > 0)


def deck_bg_svg():
    doc = Doc("d")
    wallfill = doc.linear([(0, "#8a5a3a"), (1, "#5a3624")], 0, 0, 1, 0)
    floor = doc.linear([(0, "#6a3e2a"), (1, "#3a2218")])
    rug = doc.linear([(0, "#a23a4a"), (1, "#7a2a3a")])
    body = [rect(0, 0, 1080, 1920, wallfill, 0, None)]
    for i in range(9):
        x = i * 120
        body.append(rect(x, 0, 120, 1500, mix("#7a4a2c", "#5a3624", (i % 3) / 3), 0, None,
                         'opacity="0.45"'))
        body.append(line("M%d,0 L%d,1500" % (x, x), "#3a2216", 3, 'opacity="0.6"'))
    rnd = random.Random(21)
    grain = []
    for _ in range(60):
        x = rnd.uniform(10, 1070)
        y = rnd.uniform(20, 1480)
        grain.append(path("M%s,%s q6,30 0,60" % (f(x), f(y)), "none", "#9a6a48", 2))
    body.append(g(grain, extra='opacity="0.3"'))
    body += [rect(0, 0, 1080, 60, "#3a2216", 0, None, 'opacity="0.5"'),
             banner_flag(120, 40, 150, 300, P1, 1, doc),
             banner_flag(810, 40, 150, 300, P2, 2, doc),
             rect(0, 1480, 1080, 440, floor, 0, None),
             rect(0, 1480, 1080, 14, "#2a180f", 0, None),
             path("M120,1580 L960,1580 L1040,1900 L40,1900 Z", rug, OUT, 4),
             path("M150,1600 L930,1600 L1000,1880 L80,1880 Z", "none", GOLD, 4,
                  'opacity="0.8"'),
             torch(50, 700, doc, 1.1), torch(1030, 700, doc, 1.1),
             vignette(doc, 1080, 1920, 0.35)]
    return document(1080, 1920, body, doc)


def logo_svg():
    doc = Doc("g")
    gold = doc.linear([(0, "#fff7b0"), (0.45, "#ffd24a"), (1, "#e0881c")])
    red = doc.linear([(0, "#ff9a7a"), (0.5, "#e8453a"), (1, "#a01e34")])
    shield = doc.linear([(0, "#6a4fb0"), (1, "#3a2a78")])
    body = [
        # crest: a shield with two horns and little wings
        path("M450,30 C520,30 570,52 600,52 L600,200 C600,290 520,340 450,372 "
             "C380,340 300,290 300,200 L300,52 C330,52 380,30 450,30 Z", shield, OUT, 8),
        path("M450,50 C512,50 556,70 582,70 L582,200 C582,278 512,322 450,352 "
             "C388,322 318,278 318,200 L318,70 C344,70 388,50 450,50 Z", "none", GOLD, 5),
        path("M304,66 C270,40 250,10 262,0 C280,20 300,34 330,44 Z", "#f6ecd2", OUT, 6),
        path("M596,66 C630,40 650,10 638,0 C620,20 600,34 570,44 Z", "#f6ecd2", OUT, 6)]
    body += [emblem(1, 96, 250, 30, doc), emblem(2, 804, 250, 30, doc)]
    body.append(_arched_word("MONSTER", 450, 168, 112, 1500, gold, doc))
    body.append(_arched_word("ARENA", 450, 320, 150, 0, red, doc))
    body += [sparkle(88, 84, 14, "#fff6c0"), sparkle(820, 70, 12, "#fff6c0"),
             sparkle(858, 340, 9, "#fff6c0"), sparkle(40, 330, 8, "#fff6c0")]
    return document(900, 400, body, doc)


def _arched_word(word, cx, base, size, radius, fill, doc):
    """Big outlined lettering; with a radius the letters sit on a gentle arch."""
    widths = [text_width(ch, size) for ch in word]
    track = size * 0.03
    total = sum(widths) + track * (len(word) - 1)
    x = cx - total / 2
    layers = ([], [], [], [])
    for ch, w in zip(word, widths):
        mid = x + w / 2
        if radius:
            a = (mid - cx) / radius
            px, py = cx + radius * math.sin(a), base - radius * (1 - math.cos(a))
            rot = math.degrees(a)
        else:
            px, py, rot = mid, base, 0
        t = "translate(%s %s) rotate(%s)" % (f(px), f(py), f(rot))
        # The drop shadow: a stroke a fifth of the size wide covers all of a bold
        # letter's ink, so the letter need not be filled, and the stroke alone takes
        # the shadow's opacity without a layer.
        layers[0].append(g(text(4, 8, ch, size, "none", extra=(
            'stroke="#1a1030" stroke-width="%s" stroke-linejoin="round" stroke-opacity="0.45"'
            % f(size * 0.2))), t))
        layers[1].append(g(text(0, 0, ch, size, OUT, stroke=OUT, sw=size * 0.16), t))
        layers[2].append(g(text(0, 0, ch, size, fill), t))
        layers[3].append(g(text(0, 0, ch, size, "none", extra='stroke="#ffffff" '
                                'stroke-width="%s" stroke-opacity="0.35"' % f(size * 0.02)), t))
        x += w + track
    return "".join("".join(layer) for layer in layers)
