"""The end of a match: summon bursts, arena marks, result banners and the end panel.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""

import math

from .kit import (OUT, Doc, document, circle, rect, path, line, poly, text, f, light, dark, mix,
                  text_width, star, P1, P2, GOLD, GOLD_DARK, GOLD_LIGHT)
from .screens import PLAYERS, emblem, emblem_shape


def claim_burst_svg(player):
    """The flash on a cell that a monster has just claimed: the player's emblem
    in a starburst, so that it reads without colour."""
    doc = Doc("b")
    p = PLAYERS[player]
    glow = doc.radial([(0, light(p["col"], 0.7), 0.9), (0.6, p["col"], 0.45), (1, p["col"], 0)])
    body = [circle(60, 60, 60, glow, None, 0),
            star(60, 60, 56, 30, light(p["col"], 0.55), n=8, stroke=p["dark"], sw=3,
                 extra='opacity="0.85"'),
            emblem(player, 60, 60, 24, doc)]
    return document(120, 120, body, doc)


def summon_circle_svg(player):
    """The ring of runes a monster is summoned into."""
    doc = Doc("c")
    p = PLAYERS[player]
    ticks = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        ticks.append("M%s,%s L%s,%s" % (f(60 + 40 * math.cos(a)), f(60 + 40 * math.sin(a)),
                                        f(60 + 50 * math.cos(a)), f(60 + 50 * math.sin(a))))
    body = [circle(60, 60, 54, "none", light(p["col"], 0.5), 5, 'opacity="0.9"'),
            circle(60, 60, 36, "none", p["col"], 3),
            line(" ".join(ticks), GOLD_LIGHT, 3),
            emblem_shape(player, 60, 60, 30, "none", GOLD, 3)]
    return document(120, 120, body, doc)


def cell_outside_svg():
    """A veil over a board cell that the arena does not count: dimmed and
    hatched, with a cross in the corner."""
    doc = Doc("o")
    clip = doc.clip('<rect width="120" height="120" rx="10"/>')
    stripes = " ".join("M%d,0 L%d,120" % (x, x - 120) for x in range(0, 260, 20))
    body = [rect(0, 0, 120, 120, "#140c24", 10, None, 'opacity="0.5"'),
            line(stripes, "#ffffff", 3, 'opacity="0.16" clip-path="%s"' % clip),
            rect(3, 3, 114, 114, "none", 8, "#ffffff", 2, 'stroke-dasharray="8 6" opacity="0.4"'),
            line("M94,14 L108,28 M108,14 L94,28", "#ffffff", 4, 'opacity="0.7"')]
    return document(120, 120, body, doc)


def _banner(title, lines, colour, deep, doc, emblems):
    """A shield-shaped banner at the card's place, 400 by 460."""
    cloth = doc.linear([(0, light(colour, 0.35)), (0.5, colour), (1, deep)])
    shape = "M20,30 Q20,10 40,10 L360,10 Q380,10 380,30 L380,330 Q380,380 200,450 Q20,380 20,330 Z"
    body = [path("M28,38 Q28,18 48,18 L368,18 Q388,18 388,38 L388,338 Q388,388 208,458 "
                 "Q28,388 28,338 Z", "#1a1030", None, 0, 'opacity="0.3"'),
            path(shape, cloth, OUT, 5),
            path("M36,34 Q36,24 46,24 L354,24 Q364,24 364,34 L364,326 Q364,368 200,432 "
                 "Q36,368 36,326 Z", "none", GOLD, 4)]
    # A crown over the winner's emblem, or the two emblems side by side.
    body.append(poly([(120, 150), (130, 80), (165, 118), (200, 62), (235, 118), (270, 80),
                      (280, 150)], GOLD, GOLD_DARK, 4))
    for x in (130, 200, 270):
        body.append(circle(x, 80 if x != 200 else 62, 9, GOLD_LIGHT, GOLD_DARK, 2.5))
    for player, cx in emblems:
        body.append(emblem(player, cx, 200, 44, doc))
    size = 70
    while text_width(title, size) > 320:
        size -= 2
    body.append(text(200, 300, title, size, "#ffffff", stroke=OUT, sw=9))
    for i, s in enumerate(lines):
        body.append(text(200, 352 + 44 * i, s, 40, "#ffffff", stroke=OUT, sw=6))
    return body


def result_svg(kind):
    """The banner of a result: player 1 wins, player 2 wins, or a draw."""
    doc = Doc("r")
    if kind == "draw":
        body = _banner("Draw!", ["Equal cells"], "#8a7fb0", "#4b4466", doc, [(1, 150), (2, 250)])
    else:
        p = PLAYERS[kind]
        body = _banner("Player %d" % kind, ["wins!"], p["col"], p["dark"], doc, [(kind, 200)])
    return document(400, 460, body, doc)


def result_glow_svg():
    """A golden frame round the winner's count."""
    doc = Doc("w")
    rim = doc.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, 0, 1, 1)
    body = [rect(6, 6, 628, 188, "none", 40, rim, 12),
            rect(6, 6, 628, 188, "none", 40, OUT, 2),
            rect(18, 18, 604, 164, "none", 30, GOLD_LIGHT, 2, 'opacity="0.8"')]
    for x, y in ((24, 24), (616, 24), (24, 176), (616, 176)):
        body.append(star(x, y, 20, 8, GOLD_LIGHT, stroke=GOLD_DARK, sw=2))
    return document(640, 200, body, doc)


def end_panel_svg():
    """The panel that rises at the end of the match and holds the restart button."""
    doc = Doc("e")
    fill = doc.linear([(0, "#4b4466"), (1, "#2c2742")])
    head = doc.linear([(0, "#2e2746"), (1, "#1c1730")])
    body = [path("M0,40 Q0,4 36,4 L1044,4 Q1080,4 1080,40 L1080,460 L0,460 Z", fill, OUT, 4),
            path("M2,40 Q2,6 36,6 L1044,6 Q1078,6 1078,40 L1078,90 L2,90 Z", head, None),
            rect(2, 88, 1076, 7, GOLD, 0, None),
            text(540, 66, "The match is over", 50, GOLD_LIGHT, stroke=OUT, sw=7),
            emblem(1, 80, 48, 24, doc), emblem(2, 1000, 48, 24, doc)]
    return document(1080, 460, body, doc)


def restart_button_svg():
    doc = Doc("k")
    face = doc.linear([(0, light(GOLD, 0.35)), (0.55, GOLD), (1, GOLD_DARK)])
    body = [rect(8, 14, 504, 156, "#1a1030", 40, None, 0, 'opacity="0.3"'),
            rect(4, 6, 504, 156, face, 40, OUT, 5),
            rect(16, 16, 480, 60, "#ffffff", 30, None, 0, 'opacity="0.22"'),
            path("M84,84 m-34,0 a34,34 0 1,0 12,-26", "none", OUT, 10),
            poly([(56, 40), (70, 66), (42, 68)], OUT, None, 0),
            text(312, 104, "New match", 52, OUT)]
    return document(520, 180, body, doc)


def pictures(monsters):
    files = [("cell_outside.svg", 120, 120, cell_outside_svg()),
             ("result_glow.svg", 640, 200, result_glow_svg()),
             ("end_panel.svg", 1080, 460, end_panel_svg()),
             ("btn_restart.svg", 520, 180, restart_button_svg()),
             ("result_draw.svg", 400, 460, result_svg("draw"))]
    for p in (1, 2):
        files += [("claim_burst%d.svg" % p, 120, 120, claim_burst_svg(p)),
                  ("summon_circle%d.svg" % p, 120, 120, summon_circle_svg(p)),
                  ("result_win%d.svg" % p, 400, 460, result_svg(p))]
    return files
