"""The opening: dawn over the arena, three monsters rush in, the title lands.

Its last frames lead into the title without a cut: the day breaks over the
dusk sky, the monsters step back, the logo rises to its place on the menu and
the menu fades in under it.
"""
import math

from .common import STAGE_W, STAGE_H, key, span, ease, scaled_about
from .title import LOGO, MENU_X, MENU_Y

DAYBREAK = 50   # the opening's frame where the title's day begins to show


def spans(a, b):
    day = a + DAYBREAK - 1
    out = [span(a, b, "opening_sky", picture="opening_bg", keys=[key(a, a=0.0), key(a + 15, a=1.0)])]
    for pic, x0, x1, y, f0, f1 in (("monster_3", -260, 120, 1300, 8, 30),
                                   ("monster_17", STAGE_W + 60, 700, 1330, 14, 36),
                                   ("monster_12", 400, 400, 1500, 20, 42)):
        f0, f1 = a + f0 - 1, a + f1 - 1
        s = 2.6
        ks = [key(f0, x0, y if pic != "monster_12" else STAGE_H + 40, s, s, 0.0)]
        for f in range(f0 + 1, f1 + 1):
            t = ease((f - f0) / (f1 - f0))
            yy = y if pic != "monster_12" else STAGE_H + 40 + (y - STAGE_H - 40) * t
            xx = x0 + (x1 - x0) * t
            ks.append(key(f, xx, yy - 60 * math.sin(math.pi * t), s, s, min(1.0, t * 2)))
        # They step back into the arena as the day breaks.
        for f in range(day, b + 1):
            t = ease((f - day) / (b - day))
            ks.append(key(f, x1, y + 120 * t, s, s, 1 - t))
        out.append(span(f0, b, pic + "_intro", picture=pic, keys=ks))
    out.append(span(day, b, "opening_day", picture="title_bg", nohit=True,
                    keys=[key(f, a=ease((f - day) / (b - day))) for f in range(day, b + 1)]))
    ks = []
    for f in range(a + 23, a + 49):
        t = (f - a - 23) / 25
        s = 0.2 + 0.8 * ease(t) + 0.08 * math.sin(math.pi * t)
        ks.append(scaled_about(f, 540, 560, 900, 400, s, min(1.0, t * 3)))
    # The logo rises to its place on the menu, where the title's own logo takes over.
    cx, cy, w, h, s1 = LOGO
    for f in range(day, b + 1):
        t = ease((f - day) / (b - day))
        ks.append(scaled_about(f, 540, 560 + (cy - 560) * t, w, h, 1 + (s1 - 1) * t))
    out.append(span(a + 23, b, "logo_intro", picture="logo", keys=ks))
    menu = [key(f, MENU_X, MENU_Y + 80 * (1 - ease((f - day - 4) / (b - day - 4))), 1, 1,
                ease((f - day - 4) / (b - day - 4))) for f in range(day + 4, b + 1)]
    out.append(span(day + 4, b, "menu_arriving", keys=menu, nohit=True, **{"class": "pergament_title_6"}))
    return out
