"""The title screens: the menu, the credits page and the how-to pages.

Words on these screens are text of the content, set by the engine; the
pictures here carry none, so every word stays readable and wraps.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""
from .kit import (OUT, Doc, document, rect, circle, path, poly, g, line, star, mix, light, dark,
                  GOLD, GOLD_DARK, GOLD_LIGHT, P1, P1_LIGHT, P2, P2_LIGHT)
from .screens import PARCH, PARCH_DARK, INK, emblem, monster_markup
from .field import SHAPES, GROUND

BUTTONS = {"start": ("#f06a3a", "#a8301e"), "howto": ("#4a8ae0", "#1f4f9a"), "credits": ("#5ab85a", "#2a7a3a")}


def parchment(w, h, doc, rx=40):
    fill = doc.linear([(0, PARCH), (1, PARCH_DARK)])
    return [rect(8, 14, w - 12, h - 18, "#1a1030", rx, None, 0, 'opacity="0.3"'),
            rect(3, 3, w - 10, h - 14, fill, rx, OUT, 6),
            rect(22, 22, w - 48, h - 52, "none", rx - 14, GOLD_DARK, 3, 'opacity="0.55"')]


def big_button(w, h, top, bottom, doc):
    fill = doc.linear([(0, light(top, 0.25)), (0.5, top), (1, bottom)])
    return [rect(5, 12, w - 8, h - 14, "#1a1030", h / 3, None, 0, 'opacity="0.35"'),
            rect(2, 2, w - 8, h - 14, fill, h / 3, OUT, 5),
            rect(24, 14, w - 56, (h - 14) * 0.3, "#ffffff", h / 6, None, 0, 'opacity="0.28"')]


def icon(kind, cx, cy, s):
    """The small sign at the left end of a menu button."""
    if kind == "start":
        return poly([(cx - 30 * s, cy - 38 * s), (cx + 42 * s, cy), (cx - 30 * s, cy + 38 * s)], "#ffffff", OUT, 4)
    if kind == "howto":
        return (rect(cx - 40 * s, cy - 34 * s, 80 * s, 68 * s, "#ffffff", 8, OUT, 4) +
                line("M%s,%s L%s,%s" % (cx, cy - 30 * s, cx, cy + 30 * s), OUT, 4) +
                line("M%s,%s L%s,%s M%s,%s L%s,%s" % (cx - 30 * s, cy - 14 * s, cx - 8 * s, cy - 14 * s,
                                                     cx + 8 * s, cy - 14 * s, cx + 30 * s, cy - 14 * s), OUT, 3))
    return star(cx, cy, 42 * s, 18 * s, "#ffffff", 5, OUT, 4)


def menu_button_svg(kind):
    doc = Doc("m" + kind)
    top, bottom = BUTTONS[kind]
    body = big_button(720, 200, top, bottom, doc) + [circle(100, 94, 62, dark(top, 0.2), OUT, 4), icon(kind, 100, 94, 1)]
    return document(720, 200, body, doc)


def menu_svg():
    doc = Doc("p")
    body = parchment(900, 1000, doc)
    body += [emblem(1, 90, 80, 34, doc), emblem(2, 810, 80, 34, doc)]
    return document(900, 1000, body, doc)


def credits_paper_svg():
    doc = Doc("c")
    return document(1000, 1640, parchment(1000, 1640, doc, 30), doc)


def howto_paper_svg():
    doc = Doc("w")
    return document(960, 760, parchment(960, 760, doc, 30), doc)


def credits_frame_svg():
    """The frame laid over the edge of the credits window: the page scrolls under it."""
    doc = Doc("k")
    wood = doc.linear([(0, "#9a6a42"), (1, "#5a3220")])
    ring = ("M0,0 L1040,0 L1040,1680 L0,1680 Z "
            "M40,40 L1000,40 L1000,1640 L40,1640 Z")
    body = [path(ring, wood, OUT, 5, 'fill-rule="evenodd"'),
            rect(40, 40, 960, 1600, "none", 0, "#2a180f", 4)]
    for x, y in ((20, 20), (1020, 20), (20, 1660), (1020, 1660)):
        body.append(circle(x, y, 14, GOLD, OUT, 3))
    return document(1040, 1680, body, doc)


def small_button_svg(top, bottom, w=320, h=160):
    doc = Doc("s")
    return document(w, h, big_button(w, h, top, bottom, doc), doc)


def arrow_svg(forward):
    doc = Doc("a%d" % forward)
    fill = doc.radial([(0, "#ffe27a"), (0.7, GOLD), (1, GOLD_DARK)], cx=0.4, cy=0.35)
    body = [circle(102, 108, 92, "#1a1030", None, 0, 'opacity="0.3"'), circle(100, 100, 92, fill, OUT, 5)]
    pts = [(70, 50), (140, 100), (70, 150)] if forward else [(130, 50), (60, 100), (130, 150)]
    body.append(poly(pts, "#ffffff", OUT, 6))
    return document(200, 200, body, doc)


def store_icon_svg(kind):
    """The two other apps of the team: a pelican and a duck on round badges."""
    doc = Doc("i" + kind)
    base = "#3ab0d0" if kind == "pelli" else "#f0b030"
    fill = doc.radial([(0, light(base, 0.4)), (1, dark(base, 0.2))], cx=0.4, cy=0.35)
    body = [rect(10, 18, 340, 340, "#1a1030", 70, None, 0, 'opacity="0.3"'),
            rect(4, 4, 340, 340, fill, 70, OUT, 6)]
    if kind == "pelli":
        body += [circle(170, 200, 90, "#ffffff", OUT, 5), circle(150, 160, 12, OUT, None),
                 path("M180,170 L320,210 L190,250 Z", "#ffb030", OUT, 5)]
    else:
        body += [circle(170, 210, 96, "#fff4a0", OUT, 5), circle(200, 170, 12, OUT, None),
                 path("M230,200 Q300,200 300,225 Q300,250 230,245 Z", "#f07a20", OUT, 5)]
    return document(350, 360, body, doc)


def mini_board(cells, size, doc, shape=None, ground="#6fb04a"):
    """A small board: cells maps (row, column) to 'a', 'b' (held), 'A', 'B'
    (monsters, drawn as emblems), 'x' (vanishing); shape dims uncounted cells."""
    c = size / 8
    out = [rect(-8, -8, size + 16, size + 16, "#3a2a1e", 14, OUT, 4)]
    for r in range(8):
        for col in range(8):
            k = cells.get((r, col), "")
            fill = ground if not shape or shape[r][col] == "X" else "#5a4a3e"
            if k == "a":
                fill = P1_LIGHT
            elif k == "b":
                fill = P2_LIGHT
            extra = 'opacity="0.25"' if k == "x" else ""
            out.append(rect(col * c + 2, r * c + 2, c - 4, c - 4, fill, 6, None, 0, extra))
            if k in ("A", "B"):
                out.append(emblem(1 if k == "A" else 2, col * c + c / 2, r * c + c / 2, c * 0.36, doc))
    return out


def monster_at(n, x, y, s, doc):
    return g(monster_markup(n, doc), "translate(%s %s) scale(%s)" % (x, y, s))


def coin_markup(cx, cy, r, player, doc):
    fill = doc.radial([(0, GOLD_LIGHT), (0.7, GOLD), (1, GOLD_DARK)], cx=0.4, cy=0.35)
    return circle(cx, cy, r, fill, OUT, 6) + emblem(player, cx, cy, r * 0.55, doc)


def howto_svg(page):
    """One picture per how-to page, drawn with the game's own pieces."""
    doc = Doc("h%d" % page)
    body = parchment(960, 620, doc, 30)
    if page == 0:  # the arenas and their counted cells
        for i, k in enumerate((1, 3, 10)):
            body.append(g(mini_board({}, 240, doc, SHAPES[k], GROUND[k]), "translate(%d 190)" % (60 + 310 * i)))
    elif page == 1:  # squads and budgets
        for i, n in enumerate((3, 12, 17, 25)):
            body.append(monster_at(n, 60 + 220 * i, 150, 1.8, doc))
        body.append(rect(80, 400, 800, 60, "#3a2a1e", 30, OUT, 4))
        body.append(rect(86, 406, 500, 48, GOLD, 24, None))
    elif page == 2:  # take-overs: a monster changes squads
        body += [rect(60, 150, 300, 300, P2_LIGHT, 30, OUT, 4), rect(600, 150, 300, 300, P1_LIGHT, 30, OUT, 4),
                 monster_at(17, 650, 190, 2.0, doc),
                 path("M390,300 L560,300 L540,270 M560,300 L540,330", "none", OUT, 10)]
    elif page == 3:  # random squads
        for i in range(8):
            body.append(monster_at((i * 7) % 51 + 1, 60 + (i % 4) * 220, 110 + (i // 4) * 230, 1.6, doc))
    elif page == 4:  # the coin
        body += [coin_markup(300, 310, 170, 1, doc), coin_markup(660, 310, 170, 2, doc)]
    elif page == 5:  # choosing and placing
        cells = {(3, 3): "A", (4, 4): "B", (2, 5): "a", (5, 2): "b"}
        body.append(g(mini_board(cells, 440, doc), "translate(60 90)"))
        body.append(monster_at(5, 600, 160, 2.6, doc))
    elif page == 6:  # claims and patterns
        cells = {(3, 3): "A", (2, 3): "a", (4, 3): "a", (3, 2): "a", (3, 4): "a"}
        body.append(g(mini_board(cells, 440, doc), "translate(60 90)"))
        body.append(g(mini_board({(3, 3): "A", (2, 3): "b", (4, 3): "b"}, 300, doc), "translate(600 160)"))
    elif page == 7:  # held cells
        cells = {(2, 2): "a", (2, 3): "a", (3, 2): "a", (3, 3): "B", (5, 5): "b", (5, 6): "b", (4, 5): "A"}
        body.append(g(mini_board(cells, 440, doc), "translate(260 90)"))
    else:  # counting, and arena 11's vanishing cells
        cells = {(1, 1): "A", (1, 2): "a", (4, 5): "B", (5, 5): "b", (6, 2): "x", (0, 6): "x", (3, 7): "x"}
        body.append(g(mini_board(cells, 440, doc, SHAPES[11], GROUND[11]), "translate(60 90)"))
        body += [rect(600, 150, 300, 130, P1_LIGHT, 30, OUT, 4), rect(600, 330, 300, 130, P2_LIGHT, 30, OUT, 4)]
    return document(960, 620, body, doc)


def pictures(monsters):
    files = [("menu_parchment.svg", 900, 1000, menu_svg()),
             ("credits_paper.svg", 1000, 1640, credits_paper_svg()),
             ("credits_frame.svg", 1040, 1680, credits_frame_svg()),
             ("howto_paper.svg", 960, 760, howto_paper_svg()),
             ("button_back.svg", 320, 160, small_button_svg("#8a7ac8", "#4a3a8a")),
             ("button_store.svg", 420, 140, small_button_svg("#5ab85a", "#2a7a3a", 420, 140)),
             ("arrow_next.svg", 200, 200, arrow_svg(True)),
             ("arrow_back.svg", 200, 200, arrow_svg(False)),
             ("store_pelli.svg", 350, 360, store_icon_svg("pelli")),
             ("store_quaddle.svg", 350, 360, store_icon_svg("quaddle"))]
    for kind in BUTTONS:
        files.append(("menu_button_%s.svg" % kind, 720, 200, menu_button_svg(kind)))
    for page in range(9):
        files.append(("howto_%d.svg" % page, 960, 620, howto_svg(page)))
    return files
