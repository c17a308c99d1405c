"""The opening: dawn over the arena, three monsters rush in, the title lands."""
import math

from .common import STAGE_W, STAGE_H, key, span, ease, scaled_about


def spans(a, b):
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
        out.append(span(f0, b, pic + "_intro", picture=pic, keys=ks))
    ks = []
    for f in range(a + 23, a + 49):
        t = (f - a - 23) / 25
        s = 0.2 + 0.8 * ease(t) + 0.08 * math.sin(math.pi * t)
        ks.append(scaled_about(f, 540, 560, 900, 400, s, min(1.0, t * 3)))
    out.append(span(a + 23, b, "logo_intro", picture="logo", keys=ks))
    return out
