"""The "title" section: the menu, the credits page and the how-to pages.

Section frames (root frames of the section, from 1):
1-2 the menu; 3-36 the way to the arena choice; 41-54 the way to the credits
page (54 the page); 55-66 the way back; 67-79 the way to the how-to page (79
the page); 80-90 the way back. The menu only takes taps on frames 1 and 2: on
the ways it is a copy that lets taps through.
"""
from .common import STAGE_W, key, span, ease, write, scaled_about, text
from .texts import HOWTO, CREDITS
from art.kit import text_width

INK = "#3a2418"
WHITE = "#ffffff"
MENU_X, MENU_Y = 90, 640
LOGO = (540, 330, 900, 400, 0.9)   # centre x, centre y, width, height, scale on the menu

# The credits window: the page scrolls under its frame and shows only inside it.
WINDOW = (40, 150, 1000, 1640)
PAGE_REST = 150                     # the page's y when the credits open
PAGE_HEIGHT = 3380                  # its end shows in the window at the upper bound, y -1800

PAGE_W = STAGE_W                    # one how-to page of the strip


def words(frm, to, name, x, y, w, h, value, size=44, color=INK, align=-1, bold=False, keys=None, valign=0, **kw):
    """Text set by the engine, wrapped into lines that fit its box; it lets taps through."""
    return span(frm, to, name, keys=keys or [key(frm, x, y)], nohit=True,
                text=text(value, size, color, w, h, align, bold, wrap=True, line_height=round(size * 1.3),
                          valign=valign), **kw)


def fade(a, frm, to, a0, a1, x=0, y=0, s=1.0):
    """Keys that fade from a0 to a1 over section frames frm..to, holding after."""
    out = []
    for f in range(frm, to + 1):
        t = ease((f - frm) / max(1, to - frm))
        out.append(key(a + f - 1, x, y, s, s, a0 + (a1 - a0) * t))
    return out


def logo_keys(a, f, alpha):
    cx, cy, w, h, s = LOGO
    return scaled_about(a + f - 1, cx, cy, w, h, s, alpha)


def spans(a, b):
    S = lambda f: a + f - 1  # noqa: E731  (section frame to root frame)
    out = [span(a, b, "title_backdrop", picture="title_bg")]
    # The menu, on frames 1 and 2 only.
    out.append(span(S(1), S(2), "pergament_title", keys=[key(S(1), MENU_X, MENU_Y)], **{"class": "pergament_title_6"}))
    # Its copies on the ways out: fading, and letting taps through.
    for frm, to, sink in ((3, 14, 160), (41, 47, 0), (67, 72, 0)):
        ks = [key(S(f), MENU_X, MENU_Y + sink * ease((f - frm) / (to - frm)), 1, 1, 1 - ease((f - frm) / (to - frm)))
              for f in range(frm, to + 1)]
        out.append(span(S(frm), S(to), "menu_leaving", keys=ks, nohit=True, **{"class": "pergament_title_6"}))
    # The credits page in its window; the back key is the page's from frame 41.
    out.append(span(S(41), S(60), "credits_paper", picture="credits_paper", nohit=True,
                    keys=fade(a, 41, 53, 0, 1, WINDOW[0], WINDOW[1])))
    out.append(span(S(41), S(60), "credits_window", keys=fade(a, 41, 53, 0, 1), mask=list(WINDOW),
                    **{"class": "Credits_window"}))
    out.append(span(S(41), S(60), "credits_frame", picture="credits_frame", nohit=True,
                    keys=fade(a, 41, 53, 0, 1, WINDOW[0] - 20, WINDOW[1] - 20)))
    # The how-to guide and its back button.
    out.append(span(S(67), S(84), "tutorial", keys=fade(a, 70, 78, 0, 1), **{"class": "tutorial_mc_18"}))
    out.append(span(S(67), S(84), "gobackc", picture="button_back", keys=fade(a, 70, 78, 0, 1, 380, 1720)))
    out.append(words(S(67), S(84), "gobackc_label", 380, 1720, 320, 146, "Menu", 56, WHITE, 0, True,
                     keys=fade(a, 70, 78, 0, 1, 380, 1720)))
    # On the ways back the title's sky covers the page, then the menu returns.
    for frm, to in ((55, 66), (80, 90)):
        out.append(span(S(frm), S(to), "title_cover", picture="title_bg", nohit=True, keys=fade(a, frm, frm + 5, 0, 1)))
        ks = [key(S(f), MENU_X, MENU_Y, 1, 1, ease((f - frm - 5) / (to - frm - 5))) for f in range(frm + 5, to + 1)]
        out.append(span(S(frm + 5), S(to), "menu_arriving", keys=ks, nohit=True, **{"class": "pergament_title_6"}))
    # The logo crowns the menu and steps aside for the other screens.
    ks = [logo_keys(a, 1, 1), logo_keys(a, 2, 1)]
    for frm, to, back in ((3, 14, None), (41, 47, (61, 66)), (67, 72, (85, 90))):
        ks += [logo_keys(a, f, 1 - ease((f - frm) / (to - frm))) for f in range(frm, to + 1)]
        if back:
            ks += [logo_keys(a, f, 0) for f in range(to + 1, back[0])]
            ks += [logo_keys(a, f, ease((f - back[0]) / (back[1] - back[0]))) for f in range(back[0], back[1] + 1)]
        else:
            ks.append(logo_keys(a, 40, 0))
    out.append(span(a, b, "title_logo", picture="logo", keys=ks, nohit=True))
    # The way to the arena choice ends in its sand and sky.
    out.append(span(S(14), S(36), "field_dawn", picture="field_bg", nohit=True, keys=fade(a, 14, 34, 0, 1)))
    return out


def menu():
    """The title menu: three large buttons on a parchment."""
    out = [span(1, 1, "parchment", picture="menu_parchment")]
    for i, (name, kind, label) in enumerate((("title_start", "start", "Play"),
                                             ("title_howto", "howto", "How to play"),
                                             ("title_credits", "credits", "Credits"))):
        x, y = 90, 120 + 290 * i
        out.append(span(1, 1, name, picture="menu_button_" + kind, keys=[key(1, x, y)]))
        out.append(words(1, 1, name + "_label", x + 180, y + 40, 500, 110, label, 72, WHITE, 0, True))
    write("pergament_title_6", 1, out)


def text_height(value, size, w):
    """The height the engine's wrap gives a text, estimated with the font's widths."""
    lines, line = 1, ""
    for word in value.split():
        trial = (line + " " + word).strip()
        if line and text_width(trial, size, bold=False) > w:
            lines, line = lines + 1, word
        else:
            line = trial
    return lines * round(size * 1.3)


def credits_page():
    """The credits: a tall page in a window; its back button at the top, the
    store buttons at the end. The sections share out the page's height, so
    that its end shows when the page is dragged up to its bound."""
    out = [span(1, 1, "goback", picture="button_back", keys=[key(1, 80, 40)]),
           words(1, 1, "goback_label", 80, 40, 320, 146, "Back", 56, WHITE, 0, True)]
    blocks = []  # (height, spans at y 0)
    for kind, value in CREDITS:
        if kind == "heading":
            blocks.append((110, [words(1, 1, "", 90, 0, 900, 100, value, 72, INK, 0, True)]))
        else:
            h = text_height(value, 46, 860)
            blocks.append((h + 40, [words(1, 1, "", 110, 0, 860, h, value, 46, INK, 0, valign=-1)]))
    parade = [span(1, 1, "", picture="monster_%d" % n, keys=[key(1, 110 + 220 * i, 0, 2, 2)], nohit=True)
              for i, n in enumerate((3, 17, 12, 25))]
    blocks.insert(4, (240, parade))
    stores = []
    for i, (name, pic, label) in enumerate((("app_pelli", "store_pelli", "Pelli"),
                                            ("app_quaddle", "store_quaddle", "Quaddle"))):
        x = 110 + 500 * i
        stores.append(span(1, 1, name, picture=pic, keys=[key(1, x, 0)]))
        stores.append(words(1, 1, "", x - 20, 380, 390, 80, label, 56, INK, 0, True))
    blocks.append((500, stores))
    blocks.append((100, [words(1, 1, "", 90, 0, 900, 100, "Thanks for playing!", 64, INK, 0, True)]))
    top, end = 260, PAGE_HEIGHT - 120
    gap = max(40, (end - top - sum(h for h, _ in blocks)) / (len(blocks) - 1))
    y = top
    for h, block in blocks:
        for sp in block:
            for k in sp["keys"]:
                k["y"] = round(k["y"] + y, 2)
            out.append(sp)
        y += h + gap
    write("scrollcredits_14", 1, out)
    # The window the page scrolls in: the page's press starts the drag.
    write("Credits_window", 1, [span(1, 1, "scrollcredits", keys=[key(1, 0, PAGE_REST)], hit=[0, 0, STAGE_W, PAGE_HEIGHT],
                                     **{"class": "scrollcredits_14"})])


def howto():
    """The how-to clip: its strip `tutscroll` holds the nine pages side by side
    with their arrows; the clip slides the strip from page to page."""
    strip = []
    for k, (heading, body) in enumerate(HOWTO):
        x = PAGE_W * k
        strip.append(words(1, 1, "", x + 60, 110, 960, 100, "%d/9  %s" % (k + 1, heading), 64, INK, 0, True))
        strip.append(span(1, 1, "", picture="howto_%d" % k, keys=[key(1, x + 60, 250)], nohit=True))
        strip.append(span(1, 1, "", picture="howto_paper", keys=[key(1, x + 60, 900)], nohit=True))
        strip.append(words(1, 1, "", x + 100, 940, 880, 680, body, 46, INK, -1, valign=-1))
        if k == 8:  # the two counts beside the board of the last page's picture
            for i, label in enumerate(("Blue: 2", "Orange: 2")):
                strip.append(words(1, 1, "", x + 660, 400 + 180 * i, 300, 130, label, 46, INK, 0, True))
        if k < 8:
            strip.append(span(1, 1, "pfeil%db" % k, picture="arrow_next", keys=[key(1, x + 840, 1700)]))
        if k > 0:
            strip.append(span(1, 1, "pfeil%da" % k, picture="arrow_back", keys=[key(1, x + 40, 1700)]))
    write("Tutscroll", 1, strip)
    # Page K rests on frame 10 K (page 0 on frame 1); the strip slides between.
    xs = {}
    for k in range(9):
        xs[1 if k == 0 else 10 * k] = -PAGE_W * k
    for k in range(8):  # forward from page k
        f0 = 1 if k == 0 else 10 * k
        for f in range(f0 + 1, 10 * (k + 1)):
            xs[f] = -PAGE_W * (k + ease((f - f0) / (10 * (k + 1) - f0)))
    for k in range(1, 9):  # back from page k: frames 161 - 10 k to 170 - 10 k
        f0 = 161 - 10 * k
        for f in range(f0, f0 + 10):
            xs[f] = -PAGE_W * (k - ease((f - f0 + 1) / 10))
    ks = [key(f, xs[f], 0) for f in sorted(xs)]
    write("tutorial_mc_18", 160, [span(1, 160, "tutscroll", keys=ks, **{"class": "Tutscroll"})])


def clips():
    menu()
    credits_page()
    howto()
