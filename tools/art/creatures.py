"""The 51 arena monsters, each drawn in a 100 x 100 box.

Every drawing function takes a Doc (for gradients and clips) and returns SVG
markup. DRAW maps the monster number to its function; COLOUR gives the main
body colour (the cards use it for the monster's own cell in the claim grid).
"""

import math

from .kit import (OUT, SW, circle, ellipse, rect, path, line, poly, g, mirror, both, f,
                  light, dark, mix, star, star_points, smooth_closed, wavy_circle, text)
from .face import (eye, eyes, mouth, blush, blushes, shadow, shine, tube, tubes, blob,
                   sparkle, body, PUPIL, WHITE, MOUTH, TONGUE)

DRAW = {}
COLOUR = {}


def monster(number, colour):
    def reg(fn):
        DRAW[number] = fn
        COLOUR[number] = colour
        return fn
    return reg


def drop_path(cx, top, bottom, half):
    """A water-drop outline: a point at the top, round at the bottom."""
    mid = bottom - half
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s "
            "C%s,%s %s,%s %s,%s Z") % tuple(f(v) for v in (
                cx, top,
                cx + half * 0.25, top + (mid - top) * 0.35, cx + half, mid - half * 0.6, cx + half, mid,
                cx + half, mid + half * 0.56, cx + half * 0.56, bottom, cx, bottom,
                cx - half * 0.56, bottom, cx - half, mid + half * 0.56, cx - half, mid,
                cx - half, mid - half * 0.6, cx - half * 0.25, top + (mid - top) * 0.35, cx, top))


def spiral(cx, cy, turns, r_max, start=1.5):
    pts = []
    n = int(turns * 24)
    for i in range(n + 1):
        a = 2 * math.pi * turns * i / n
        r = start + (r_max - start) * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)


# --------------------------------------------------------------------- 1..10

@monster(1, "#52d68a")
def blobby(d):
    c = "#52d68a"
    return [shadow(50, 90, 36, 5),
            body(d, "M14,88 C7,88 7,73 14,63 C21,43 34,24 50,24 C66,24 79,43 86,63 "
                    "C93,73 93,88 86,88 Z", c),
            path(drop_path(86, 52, 66, 4.5), d.shade(c), OUT, 2),
            shine(35, 40, 8, 4.5),
            circle(68, 34, 2.5, WHITE, None, extra='opacity="0.6"'),
            eyes(d, 38, 62, 55, 9, "cute"),
            mouth(d, 50, 68, 18, "grin"),
            blushes(27, 73, 68)]


@monster(2, "#a57449")
def hootle(d):
    c, cream, wing = "#a57449", "#f6e4c4", "#7f5434"
    feet = "M40,86 l-4,6 M43,87 l0,7 M46,86 l4,6"
    return [shadow(50, 93, 26, 4),
            both(poly([(27, 34), (18, 8), (42, 26)], d.shade(c))),
            body(d, "M50,24 C72,24 80,44 80,62 C80,80 68,92 50,92 C32,92 20,80 20,62 "
                    "C20,44 28,24 50,24 Z", c),
            both(path("M23,50 C10,58 12,80 28,88 C25,74 27,60 32,52 Z", d.shade(wing))),
            ellipse(50, 72, 17, 16, cream, OUT, 2),
            line("M43,66 l3,3 l3,-3 M51,66 l3,3 l3,-3 M47,74 l3,3 l3,-3 M44,82 l3,3 l3,-3"
                 " M52,82 l3,3 l3,-3", dark(cream, 0.35), 1.6),
            circle(38.5, 46, 13, cream, OUT, 2), circle(61.5, 46, 13, cream, OUT, 2),
            eyes(d, 38.5, 61.5, 46, 9, "cute", iris="#ffb020", look=(0.2, 0.1)),
            poly([(45.5, 54), (54.5, 54), (50, 63)], "#f5a623", OUT, 2),
            tubes([feet, "M54,86 l-4,6 M57,87 l0,7 M60,86 l4,6"], "#f5a623", 1.5)]


@monster(3, "#e0453a")
def emberwing(d):
    c, belly, wing = "#e0453a", "#f8d56e", "#a52b3a"
    left_wing = ("M42,50 L12,14 C14,26 8,32 4,40 C10,41 13,46 11,53 C17,52 21,56 21,63 "
                 "C27,60 32,62 34,66 Z")
    bones = "M42,50 L10,42 M42,50 L18,58 M42,50 L12,14"
    return [shadow(50, 92, 32, 5),
            tube("M62,82 C78,90 90,82 88,66", c, 6),
            poly([(88, 58), (94, 68), (83, 68)], dark(c, 0.15), OUT, 2),
            both([path(left_wing, d.shade(wing)), line(bones, dark(wing, 0.4), 1.6)]),
            both(ellipse(36, 87, 9, 5.5, d.shade(c))),
            body(d, "M50,48 C66,48 72,62 72,72 C72,84 62,90 50,90 C38,90 28,84 28,72 "
                    "C28,62 34,48 50,48 Z", c),
            ellipse(50, 73, 12, 14, belly, OUT, 2),
            line("M41,68 h18 M40,75 h20 M42,82 h16", dark(belly, 0.3), 1.6),
            both(path("M37,28 C33,18 28,12 22,7 C33,9 41,16 45,25 Z", "#f6ecd2", OUT, 2)),
            body(d, "M30,38 C30,26 40,20 50,20 C60,20 70,26 70,38 C70,50 62,56 50,56 "
                    "C38,56 30,50 30,38 Z", c),
            ellipse(50, 46, 12.5, 8, light(c, 0.3), OUT, 2),
            ellipse(46, 44, 1.6, 1.2, OUT, None), ellipse(54, 44, 1.6, 1.2, OUT, None),
            eyes(d, 41, 59, 34, 6.2, "round", angry=True, iris="#ffcc33"),
            mouth(d, 50, 50, 11, "fang")]


@monster(4, "#ffcf3f")
def finnik(d):
    c, fin = "#ffcf3f", "#9b6ee8"
    shape = ("M16,52 C24,32 48,26 64,29 C81,32 92,43 92,53 C92,64 81,74 64,76 "
             "C48,78 24,72 16,52 Z")
    clip = d.clip(path(shape, "#000", None))
    return [path("M24,52 C16,42 10,34 5,30 C9,44 9,60 5,74 C10,70 16,62 24,52 Z",
                 d.shade(fin)),
            path("M34,33 C40,14 58,12 68,30 Z", d.shade(fin)),
            path("M44,72 C45,84 55,86 60,75 Z", d.shade(fin)),
            path(shape, d.shade(c), None),
            g([line("M40,28 C35,44 35,62 40,80", fin, 5),
               line("M54,26 C49,44 49,62 54,80", fin, 5),
               ellipse(64, 70, 24, 8, light(c, 0.5), None)], extra='clip-path="%s"' % clip),
            path(shape, "none", OUT, SW),
            path("M58,54 C65,57 67,64 62,69 C57,65 55,60 58,54 Z", d.shade(fin), OUT, 2),
            eye(d, 73, 46, 8.5, "cute", look=(0.3, 0)),
            mouth(d, 85, 60, 8, "smile"),
            circle(93, 30, 3, "#dff6ff", OUT, 1.2), circle(86, 18, 2, "#dff6ff", OUT, 1.2)]


@monster(5, "#9c968c")
def rockjaw(d):
    c, moss, glow = "#9c968c", "#7cb342", "#5ff0ff"
    return [shadow(50, 93, 38, 5),
            both([rect(8, 42, 19, 32, d.shade(dark(c, 0.1)), 8),
                  rect(4, 66, 25, 22, d.shade(c), 9)]),
            rect(30, 78, 15, 14, d.shade(dark(c, 0.15)), 4),
            rect(55, 78, 15, 14, d.shade(dark(c, 0.15)), 4),
            rect(22, 38, 56, 46, d.shade(c), 11),
            line("M30,52 L36,57 L33,64 M68,60 L72,66 L70,72 M48,74 l4,4", dark(c, 0.45), 1.8),
            circle(50, 60, 6, "none", glow, 2.2, extra='opacity="0.9"'),
            rect(30, 10, 40, 34, d.shade(light(c, 0.05)), 10),
            path("M31,22 C31,12 38,9 50,9 C62,9 69,12 69,22 C64,18 60,22 55,18 "
                 "C50,22 44,17 40,21 C36,18 33,22 31,22 Z", d.shade(moss), OUT, 2),
            circle(41, 28, 6, glow, None, extra='opacity="0.35"'),
            circle(59, 28, 6, glow, None, extra='opacity="0.35"'),
            rect(36, 25, 10, 6, glow, 2, OUT, 1.8), rect(54, 25, 10, 6, glow, 2, OUT, 1.8),
            line("M34,22 L47,24 M66,22 L53,24", OUT, 3),
            rect(34, 35, 32, 13, d.shade(dark(c, 0.2)), 4),
            poly([(37, 35), (40, 41), (43, 35), (46, 41), (49, 35), (52, 41), (55, 35),
                  (58, 41), (61, 35), (64, 41), (66, 35)], WHITE, OUT, 1.2)]


@monster(6, "#f4a3c4")
def sprout(d):
    c, leaf = "#f4a3c4", "#6cc24a"
    return [shadow(50, 94, 24, 4),
            line("M50,30 C50,22 48,18 47,14", dark(leaf, 0.3), 3),
            path("M48,26 C35,24 24,14 26,4 C38,4 48,14 48,26 Z", d.shade(leaf), OUT, 2.2),
            path("M51,26 C58,12 70,6 80,11 C76,22 64,30 51,26 Z", d.shade(leaf), OUT, 2.2),
            line("M46,22 C40,16 34,12 29,8 M53,24 C62,18 70,14 76,12", dark(leaf, 0.35), 1.4),
            body(d, "M50,26 C70,26 82,42 80,60 C78,77 62,87 52,92 L50,97 L48,92 "
                    "C38,87 22,77 20,60 C18,42 30,26 50,26 Z", c),
            line("M21,64 l-6,2 M79,64 l6,2 M24,74 l-5,4 M76,74 l5,4", OUT, 2),
            shine(34, 40, 7, 4),
            eyes(d, 40, 60, 56, 7.5, "cute"),
            mouth(d, 50, 66, 10, "smile"),
            blushes(31, 69, 66, 4.5)]


@monster(7, "#ffd43b")
def buzzle(d):
    c, stripe = "#ffd43b", "#3a2a3a"
    clip = d.clip(circle(50, 60, 27, "#000", None))
    return [shadow(50, 93, 24, 4),
            both(ellipse(0, 0, 15, 9, "#eaf8ff", OUT, 2,
                         extra='opacity="0.9" transform="translate(30 34) rotate(-35)"')),
            both(line("M36,30 l4,3", OUT, 1.4)),
            both(tube("M43,37 C40,26 34,20 30,14", OUT, 1)),
            both(circle(29, 13, 4, stripe, OUT, 1.5)),
            poly([(45, 84), (55, 84), (50, 96)], stripe, OUT, 2),
            circle(50, 60, 27, d.shade(c), None),
            g([rect(20, 66, 60, 7, stripe, 0, None), rect(20, 79, 60, 7, stripe, 0, None)],
              extra='clip-path="%s"' % clip),
            circle(50, 60, 27, "none", OUT, SW),
            shine(38, 44, 7, 4),
            eyes(d, 41, 59, 54, 7, "cute"),
            mouth(d, 50, 60, 8, "smile"),
            blushes(32, 68, 61, 4),
            both(tube("M24,64 l-5,4", c, 3))]


@monster(8, "#7d52b0")
def spindle(d):
    c = "#7d52b0"
    legs = ["M38,54 L22,38 L12,50", "M36,60 L16,54 L6,68", "M38,66 L20,72 L12,88",
            "M42,70 L30,84 L28,96"]
    legs += [mirror_path(p) for p in legs]
    return [line("M50,0 L50,38", "#e0d8f0", 1.6),
            tubes(legs, dark(c, 0.35), 2.2),
            circle(50, 58, 22, d.shade(c)),
            path("M42,74 C46,70 54,70 58,74", "none", light(c, 0.35), 2),
            circle(38, 46, 2.5, PUPIL, None), circle(45, 43, 2.8, PUPIL, None),
            circle(55, 43, 2.8, PUPIL, None), circle(62, 46, 2.5, PUPIL, None),
            eyes(d, 42, 58, 55, 7, "round"),
            poly([(44, 67), (48, 67), (45, 74)], WHITE, OUT, 1.4),
            poly([(52, 67), (56, 67), (55, 74)], WHITE, OUT, 1.4),
            mouth(d, 50, 65, 10, "smile")]


@monster(9, "#7a6a7e")
def diggle(d):
    c, nose, dirt = "#7a6a7e", "#ff8fab", "#9b6b43"
    return [body(d, "M50,30 C70,30 78,48 78,64 C78,80 66,88 50,88 C34,88 22,80 22,64 "
                    "C22,48 30,30 50,30 Z", c),
            path("M6,95 C12,78 30,76 50,79 C70,76 88,78 94,95 Z", d.shade(dirt), OUT, SW),
            circle(20, 90, 2.5, dark(dirt, 0.3), None), circle(78, 88, 2, dark(dirt, 0.3), None),
            circle(62, 92, 1.8, dark(dirt, 0.3), None),
            ellipse(50, 62, 15, 11, light(c, 0.35), None),
            path("M28,38 C29,18 71,18 72,38 Z", d.shade("#f6c744"), OUT, 2.2),
            rect(22, 35, 56, 6, "#e0a92a", 3, OUT, 2),
            circle(50, 27, 10, "#fff7b0", None, extra='opacity="0.4"'),
            circle(50, 27, 6, "#fff7b0", OUT, 2),
            eyes(d, 40, 60, 50, 4.5, "happy"),
            ellipse(50, 60, 7.5, 5, d.shade(nose), OUT, 2),
            mouth(d, 50, 67, 9, "smile"),
            rect(47.5, 68.5, 5, 4.5, WHITE, 1, OUT, 1.2),
            both([ellipse(28, 80, 10, 7, d.shade("#f3c9b5"), OUT, 2),
                  line("M21,84 l-2,5 M26,86 l-1,5 M31,86 l0,5", OUT, 1.8)])]


@monster(10, "#cfe38a")
def snoozy(d):
    c, shell = "#cfe38a", "#ee7fb0"
    return [shadow(50, 92, 42, 4),
            body(d, "M8,88 C8,82 14,80 24,80 L62,80 C66,70 65,54 71,46 C77,38 90,40 90,52 "
                    "C90,62 86,72 86,82 C86,88 84,90 78,90 L12,90 C9,90 8,89 8,88 Z", c),
            tubes(["M74,45 L70,28", "M85,45 L89,28"], c, 3),
            circle(70, 26, 5.5, d.shade(c)), circle(89, 26, 5.5, d.shade(c)),
            eye(d, 70, 26, 3.4, "sleepy"), eye(d, 89, 26, 3.4, "sleepy"),
            mouth(d, 80, 60, 8, "smile"),
            blush(86, 56, 3.5),
            circle(40, 58, 27, d.shade(shell)),
            line(spiral(40, 58, 2.4, 21), dark(shell, 0.4), 2.6),
            shine(28, 44, 6, 3.5),
            text(18, 30, "z", 13, "#8a7cc0", stroke=WHITE, sw=3),
            text(28, 18, "Z", 18, "#8a7cc0", stroke=WHITE, sw=3)]


# --------------------------------------------------------------------- 11..20

@monster(11, "#d9578f")
def inky(d):
    c = "#d9578f"
    ts = ["M30,56 C18,62 12,76 20,84 C26,88 30,82 26,78",
          "M38,62 C32,72 30,84 36,90 C40,93 44,88 40,85",
          "M47,64 C46,76 46,86 50,93",
          "M53,64 C56,76 58,84 64,90 C68,92 71,86 66,84",
          "M62,62 C68,72 74,80 82,82 C88,82 88,74 82,74",
          "M70,56 C80,58 90,64 92,72"]
    return [shadow(50, 94, 34, 4),
            tubes(ts, c, 7),
            body(d, "M22,44 C22,24 36,14 50,14 C64,14 78,24 78,44 C78,58 66,66 50,66 "
                    "C34,66 22,58 22,44 Z", c),
            circle(34, 28, 3, light(c, 0.4), None), circle(66, 24, 2.2, light(c, 0.4), None),
            circle(40, 20, 1.8, light(c, 0.4), None),
            eyes(d, 39, 61, 44, 9, "round", look=(0, 0.2)),
            mouth(d, 50, 58, 9, "o"),
            blushes(28, 72, 54, 4.5)]


@monster(12, "#cfe9f5")
def frostfang(d):
    c, ice, inner = "#cfe9f5", "#8fe8ff", "#9fc6e0"
    return [shadow(50, 93, 30, 5),
            body(d, "M20,94 C18,74 30,62 50,62 C70,62 82,74 80,94 Z", c),
            poly([(36, 66), (42, 80), (46, 70), (50, 86), (54, 70), (58, 80), (64, 66)],
                 WHITE, None),
            both([poly([(27, 36), (23, 5), (46, 24)], d.shade(c)),
                  poly([(29, 29), (27, 13), (39, 24)], inner, None)]),
            body(d, "M25,31 C30,18 70,18 75,31 C81,43 77,54 69,60 L50,75 L31,60 "
                    "C23,54 19,43 25,31 Z", c),
            poly([(41, 22), (45, 6), (50, 20), (55, 2), (59, 22)], d.shade(ice), OUT, 2),
            path("M38,54 C40,46 60,46 62,54 C62,62 56,68 50,70 C44,68 38,62 38,54 Z",
                 WHITE, OUT, 2),
            ellipse(50, 53, 5.5, 3.8, PUPIL, None),
            eyes(d, 39, 61, 40, 6.5, "round", angry=True, iris="#2fb8ff"),
            line("M50,57 L50,62 M44,62 Q50,66 56,62", OUT, 2),
            poly([(44, 62.5), (47.5, 63.8), (45, 69)], WHITE, OUT, 1.3),
            poly([(56, 62.5), (52.5, 63.8), (55, 69)], WHITE, OUT, 1.3)]


@monster(13, "#c39cf0")
def jelly(d):
    c = "#c39cf0"
    ts = []
    for x in (28, 39, 50, 61, 72):
        ts.append("M%d,56 C%d,64 %d,70 %d,76 C%d,82 %d,88 %d,95" % (
            x, x - 5, x + 5, x, x - 5, x + 4, x))
    return [tubes(ts, light(c, 0.2), 2.2),
            path("M14,56 C14,27 31,13 50,13 C69,13 86,27 86,56 C80,61 73,54 67,58 "
                 "C61,63 56,56 50,59 C44,56 39,63 33,58 C27,54 20,61 14,56 Z",
                 d.shade(c), OUT, SW, extra='fill-opacity="0.92"'),
            ellipse(50, 32, 22, 13, WHITE, None, extra='opacity="0.25"'),
            circle(22, 48, 2, "#fff2a0", None), circle(78, 48, 2, "#fff2a0", None),
            circle(32, 24, 2, "#fff2a0", None), circle(68, 24, 2, "#fff2a0", None),
            shine(34, 25, 6, 3),
            eyes(d, 40, 60, 40, 7, "cute"),
            mouth(d, 50, 47, 9, "smile"),
            blushes(31, 69, 47, 4)]


@monster(14, "#8fd16a")
def shellby(d):
    c, shell, plate = "#8fd16a", "#b5793a", "#d99c55"
    return [shadow(48, 92, 38, 5),
            poly([(12, 74), (4, 80), (14, 82)], d.shade(c), OUT, 2),
            ellipse(24, 84, 8, 7, d.shade(c)), ellipse(64, 84, 8, 7, d.shade(c)),
            tube("M70,72 C76,66 80,62 82,58", c, 10),
            circle(84, 52, 13, d.shade(c)),
            eye(d, 87, 48, 5.5, "cute", look=(0.3, 0)),
            mouth(d, 88, 58, 8, "smile"), blush(80, 57, 3.5),
            path("M12,78 C12,44 28,28 46,28 C64,28 80,44 80,78 Z", d.shade(shell)),
            poly(star_points(46, 54, 12, 12, 3, -90), plate, dark(shell, 0.4), 2),
            poly([(20, 64), (28, 52), (34, 54), (34, 70), (22, 74)], plate, dark(shell, 0.4), 2),
            poly([(72, 64), (64, 52), (58, 54), (58, 70), (70, 74)], plate, dark(shell, 0.4), 2),
            poly([(36, 36), (56, 36), (52, 42), (40, 42)], plate, dark(shell, 0.4), 2),
            rect(8, 74, 76, 9, d.shade(light(shell, 0.25)), 4.5),
            shine(30, 40, 6, 3)]


@monster(15, "#eef1fb")
def nimbus(d):
    c = "#eef1fb"
    fill = d.radial([(0, WHITE), (0.6, c), (1, "#c3c0e6")], cx=42, cy=36, r=46, user=True)
    drop = lambda x, y: path(drop_path(x, y, y + 11, 4), "#8fd4f5", OUT, 1.6)
    return [drop(28, 74), drop(44, 82), drop(70, 76),
            poly([(58, 62), (52, 76), (58, 76), (54, 90), (66, 72), (60, 72), (64, 62)],
                 "#ffe14a", OUT, 1.8),
            blob([(28, 48, 15), (48, 36, 20), (69, 42, 16), (80, 56, 12), (20, 60, 11),
                  (50, 60, 31, 12)], fill),
            eyes(d, 40, 60, 50, 6, "round", look=(0, 0.5)),
            mouth(d, 50, 60, 8, "o"),
            blushes(31, 69, 58, 4)]


@monster(16, "#ff5a36")
def flicker(d):
    outer = d.linear([(0, "#ff3d2e"), (0.6, "#ff7a2a"), (1, "#ffb13a")])
    inner = d.linear([(0, "#ffb13a"), (1, "#ffe27a")])
    return [shadow(50, 93, 28, 4),
            path("M50,4 C58,18 72,24 74,42 C80,36 80,28 78,22 C90,34 93,56 85,71 "
                 "C78,84 66,92 50,92 C34,92 22,84 15,71 C7,56 11,38 22,28 C22,36 24,42 28,45 "
                 "C28,28 40,20 50,4 Z", outer),
            path("M50,30 C56,40 66,46 66,60 C70,56 71,52 70,48 C78,58 76,76 68,82 "
                 "C62,87 56,89 50,89 C40,89 30,84 28,74 C26,64 30,56 34,52 C34,58 36,62 39,63 "
                 "C38,50 44,42 50,30 Z", inner, None),
            ellipse(50, 78, 14, 9, "#fff6c8", None, extra='opacity="0.8"'),
            ellipse(43, 63, 4, 5.5, PUPIL, None), ellipse(57, 63, 4, 5.5, PUPIL, None),
            circle(42, 61, 1.6, WHITE, None), circle(56, 61, 1.6, WHITE, None),
            mouth(d, 50, 72, 10, "grin"),
            circle(16, 20, 2.5, "#ffd34a", OUT, 1.2), circle(86, 12, 2, "#ffd34a", OUT, 1.2),
            circle(90, 46, 1.8, "#ffd34a", OUT, 1.2)]


@monster(17, "#1f9e8a")
def tidewyrm(d):
    c, belly, crest, water = "#1f9e8a", "#bff0d8", "#ff7fa8", "#a6ecf5"
    return [tube("M8,90 C10,66 28,64 30,90", c, 12),
            tube("M70,90 C72,72 86,72 90,90", c, 10),
            tube("M42,94 C36,72 62,64 54,40", c, 16),
            line("M45,92 C40,74 62,68 56,46", belly, 5),
            poly([(44, 22), (30, 14), (40, 28), (24, 30), (40, 36), (30, 44), (46, 42)],
                 d.shade(crest), OUT, 2),
            ellipse(56, 30, 19, 14, d.shade(c)),
            ellipse(70, 37, 11, 8, d.shade(light(c, 0.15))),
            line("M78,35 C84,34 86,30 85,26 M78,40 C84,42 86,46 84,49", dark(c, 0.3), 1.8),
            circle(74, 34, 1.5, PUPIL, None),
            eyes(d, 50, 63, 27, 6, "round", angry=True, iris="#ffe14a"),
            mouth(d, 68, 42, 10, "fang"),
            path("M2,86 Q9,80 16,86 T32,86 T48,86 T64,86 T80,86 T98,86 C99,94 92,98 84,98 "
                 "L16,98 C8,98 1,94 2,86 Z", water, OUT, 2, extra='opacity="0.92"'),
            line("M4,92 q4,-3 8,0 M40,94 q4,-3 8,0 M76,93 q4,-3 8,0", WHITE, 1.8)]


@monster(18, "#6a4c9c")
def zapbug(d):
    c, glow = "#6a4c9c", "#e3ff5a"
    halo = d.radial([(0, glow, 0.75), (0.5, glow, 0.3), (1, glow, 0)])
    return [circle(50, 72, 30, halo, None),
            both(ellipse(0, 0, 16, 8, "#eef6ff", OUT, 1.8,
                         extra='opacity="0.85" transform="translate(28 40) rotate(-25)"')),
            both(poly([(44, 30), (40, 22), (44, 20), (38, 8)], "none", "#ffd23a", 2.6,
                      closed=False)),
            ellipse(50, 70, 15, 18, d.shade(glow)),
            line("M37,66 Q50,70 63,66 M38,76 Q50,80 62,76", dark(glow, 0.4), 1.6),
            circle(50, 42, 16, d.shade(c)),
            both(line("M37,52 l-8,4 M38,58 l-8,8", OUT, 2)),
            eyes(d, 43, 57, 41, 6.5, "cute"),
            mouth(d, 50, 49, 7, "smile"),
            sparkle(82, 80, 4, "#fff7a0"), sparkle(16, 70, 3, "#fff7a0")]


@monster(19, "#46b34a")
def ribbit(d):
    c, belly = "#46b34a", "#f2e59a"
    return [shadow(50, 92, 36, 5),
            both(ellipse(22, 78, 14, 10, d.shade(c))),
            body(d, "M20,80 C18,56 30,42 50,42 C70,42 82,56 80,80 C70,90 30,90 20,80 Z", c),
            ellipse(50, 75, 18, 11, belly, None),
            circle(33, 38, 12, d.shade(c)), circle(67, 38, 12, d.shade(c)),
            circle(42, 52, 2, dark(c, 0.3), None), circle(60, 50, 2.5, dark(c, 0.3), None),
            circle(24, 62, 2.5, dark(c, 0.3), None), circle(76, 64, 2, dark(c, 0.3), None),
            eyes(d, 33, 67, 37, 8, "round"),
            line("M28,58 Q50,70 72,58", OUT, SW),
            path("M58,64 C64,70 70,74 78,72 C84,70 84,64 78,64 C74,64 74,68 76,68",
                 "none", "#ff5f86", 3.4),
            both(ellipse(36, 88, 8, 4, d.shade(c), OUT, 2))]


@monster(20, "#5fe0cf")
def glimmer(d):
    c = "#5fe0cf"
    def crystal(x, top, w, bottom, col):
        return (poly([(x - w, bottom), (x - w, top + w), (x, top), (x + w, top + w), (x + w, bottom)],
                      col) +
                poly([(x, top), (x, bottom), (x + w, bottom), (x + w, top + w)], dark(col, 0.15), None,
                     extra='opacity="0.6"') +
                poly([(x - w, bottom), (x - w, top + w), (x, top), (x + w, top + w), (x + w, bottom)],
                     "none"))
    return [shadow(50, 92, 38, 5),
            crystal(24, 44, 9, 90, light("#c58bf0", 0.2)),
            crystal(77, 50, 8, 90, light("#ff9ccf", 0.2)),
            crystal(50, 12, 17, 90, c),
            poly([(33, 29), (50, 12), (50, 24)], WHITE, None, extra='opacity="0.5"'),
            eyes(d, 43, 57, 56, 6, "cute"),
            mouth(d, 50, 65, 8, "smile"),
            blushes(37, 63, 64, 3.5),
            sparkle(14, 26, 6), sparkle(88, 30, 5), sparkle(84, 70, 3.5)]


# --------------------------------------------------------------------- 21..30

@monster(21, "#7fd0f5")
def drip(d):
    c = "#7fd0f5"
    return [shadow(50, 93, 26, 4),
            body(d, drop_path(50, 8, 92, 30), c),
            shine(37, 50, 5, 10, 20),
            path(drop_path(85, 22, 38, 6), d.shade(c), OUT, 2),
            eyes(d, 41, 59, 64, 6.5, "cute"),
            mouth(d, 50, 73, 9, "smile"),
            blushes(32, 68, 72, 4)]


@monster(22, "#e9ddf7")
def fluffo(d):
    c = "#e9ddf7"
    pts = star_points(50, 58, 34, 28, 22)
    return [shadow(50, 92, 30, 4),
            ellipse(38, 88, 7, 4.5, d.shade("#c9b8e6"), OUT, 2),
            ellipse(62, 88, 7, 4.5, d.shade("#c9b8e6"), OUT, 2),
            poly(pts, d.shade(c, soft=True)),
            path("M46,26 C42,16 50,10 56,14 C52,14 50,18 52,22", "none", OUT, 2.2),
            line("M30,50 l4,2 M68,46 l-3,3 M36,76 l4,-2 M66,74 l-3,-2", dark(c, 0.25), 1.6),
            eyes(d, 42, 58, 55, 5, "dot"),
            mouth(d, 50, 63, 8, "cat"),
            blushes(33, 67, 62, 4.5)]


@monster(23, "#5e4b8b")
def batsy(d):
    c, wing = "#5e4b8b", "#7a64a8"
    lw = ("M40,46 C30,28 14,24 4,32 C9,38 9,44 6,52 C12,50 17,54 16,61 C22,57 28,59 30,66 "
          "C34,60 38,56 40,54 Z")
    return [shadow(50, 92, 22, 4),
            both([path(lw, d.shade(wing)), line("M40,50 L8,36 M40,50 L17,58", dark(wing, 0.4), 1.5)]),
            both([poly([(35, 36), (30, 12), (47, 28)], d.shade(c)),
                  poly([(36, 31), (33, 19), (42, 28)], "#e79ac0", None)]),
            body(d, "M50,30 C62,30 68,42 68,54 C68,70 60,80 50,80 C40,80 32,70 32,54 "
                    "C32,42 38,30 50,30 Z", c),
            ellipse(50, 64, 10, 12, light(c, 0.3), None),
            eyes(d, 43, 57, 46, 6.5, "cute", iris="#ff5f7a"),
            mouth(d, 50, 56, 10, "fang"),
            both(line("M45,80 l-2,6 M47,80 l0,6", OUT, 2))]


@monster(24, "#ff6f6a")
def clackers(d):
    c = "#ff6f6a"
    legs = ["M28,68 L14,74 L10,86", "M32,74 L22,84 L20,94", "M36,77 L32,88 L34,96"]
    legs += [mirror_path(p) for p in legs]
    claw = "M7,36 C0,24 8,10 20,13 L16,24 L25,22 C27,32 19,41 7,36 Z"
    return [shadow(50, 92, 36, 4),
            tubes(legs, dark(c, 0.2), 3),
            both([tube("M30,60 L18,36", c, 5), path(claw, d.shade(c)),
                  line("M16,24 L20,18", OUT, 1.6)]),
            tubes(["M43,50 L40,34", "M57,50 L60,34"], c, 3),
            ellipse(50, 64, 29, 18, d.shade(c)),
            circle(36, 58, 2.5, light(c, 0.4), None), circle(64, 60, 2, light(c, 0.4), None),
            circle(40, 30, 6.5, WHITE, OUT, 2), circle(60, 30, 6.5, WHITE, OUT, 2),
            circle(41, 31, 3.6, PUPIL, None), circle(61, 31, 3.6, PUPIL, None),
            circle(40, 29.5, 1.3, WHITE, None), circle(60, 29.5, 1.3, WHITE, None),
            mouth(d, 50, 66, 14, "grin"),
            blushes(32, 68, 68, 4.5)]


def mirror_path(p):
    """A path made of absolute M/L points, flipped left-right around x = 50."""
    out = []
    for tok in p.replace("M", " M ").replace("L", " L ").split():
        if tok in ("M", "L"):
            out.append(tok)
        else:
            x, y = tok.split(",")
            out.append("%s,%s" % (f(100 - float(x)), y))
    return " ".join(out).replace("M ", "M").replace("L ", "L")


@monster(25, "#a9c544")
def gobbo(d):
    c, cloth, hood = "#a9c544", "#8b5a3c", "#7b4fa8"
    return [shadow(50, 93, 26, 4),
            body(d, "M30,93 C30,76 38,67 50,67 C62,67 70,76 70,93 Z", cloth),
            rect(31, 80, 38, 5, "#5a3a24", 2, OUT, 1.6), rect(47, 79, 6, 7, "#f2c240", 1, OUT, 1.4),
            both(path("M31,42 C20,38 10,32 3,22 C12,40 20,50 33,54 Z", d.shade(c))),
            body(d, "M28,44 C28,26 72,26 72,44 C72,60 62,70 50,70 C38,70 28,60 28,44 Z", c),
            path("M28,38 C28,20 40,6 58,7 C66,8 74,14 76,22 L70,24 C73,30 73,36 72,39 "
                 "C60,32 40,32 28,38 Z", d.shade(hood)),
            circle(77, 22, 4.5, "#f6f0e0", OUT, 1.8),
            eyes(d, 40, 60, 45, 6, "glow", angry=True),
            ellipse(50, 54, 4.5, 6, d.shade(dark(c, 0.1)), OUT, 1.8),
            mouth(d, 50, 60, 20, "teeth")]


@monster(26, "#d9482b")
def cinder(d):
    c = "#d9482b"
    tail = d.linear([(0, "#ffe27a"), (0.45, "#ff9a2e"), (1, c)], 1, 0, 0, 1)
    return [shadow(50, 92, 32, 5),
            path("M60,84 C84,88 97,68 90,44 C87,54 82,58 78,56 C84,46 82,34 74,28 "
                 "C76,44 72,54 62,60 Z", tail),
            body(d, "M30,90 C28,72 36,58 50,58 C64,58 72,72 70,90 Z", c),
            path("M41,62 C44,72 47,80 50,86 C53,80 56,72 59,62 Z", "#fff6ea", None),
            both([poly([(28, 31), (25, 5), (45, 21)], d.shade(c)),
                  poly([(30, 26), (28, 13), (38, 22)], "#5a2a2a", None)]),
            body(d, "M26,32 C28,20 72,20 74,32 C78,44 66,57 50,62 C34,57 22,44 26,32 Z", c),
            path("M29,43 C37,45 44,50 50,53 C56,50 63,45 71,43 C68,53 60,59 50,62 "
                 "C40,59 32,53 29,43 Z", "#fff6ea", None),
            path("M26,32 C28,20 72,20 74,32 C78,44 66,57 50,62 C34,57 22,44 26,32 Z", "none"),
            ellipse(50, 52, 3.5, 2.6, PUPIL, None),
            eyes(d, 40, 60, 39, 5.5, "round", iris="#ffc93a", look=(0.4, 0)),
            mouth(d, 50, 56, 8, "cat")]


@monster(27, "#8a5a3c")
def pricklet(d):
    c, face = "#8a5a3c", "#f2d5aa"
    return [shadow(50, 93, 32, 4),
            poly(star_points(50, 58, 40, 29, 17), d.shade(c)),
            line("M30,40 l4,6 M70,40 l-4,6 M50,26 l0,7 M40,30 l2,6 M60,30 l-2,6",
                 dark(c, 0.4), 1.6),
            ellipse(50, 66, 22, 20, d.shade(face)),
            ellipse(40, 88, 6, 4, d.shade(face), OUT, 2), ellipse(60, 88, 6, 4, d.shade(face), OUT, 2),
            circle(50, 16, 7, d.shade("#e84a4a"), OUT, 2), line("M50,9 q2,-4 5,-4", OUT, 2),
            eyes(d, 42, 58, 61, 4, "dot"),
            circle(50, 68, 3.6, PUPIL, None),
            mouth(d, 50, 73, 7, "smile"),
            blushes(36, 64, 69, 4)]


@monster(28, "#a0664c")
def tuskor(d):
    c, mane, snout = "#a0664c", "#5a3328", "#e7a48c"
    return [shadow(50, 93, 36, 5),
            both(rect(26, 80, 12, 12, d.shade(dark(c, 0.2)), 4)),
            poly([(30, 40), (34, 24), (40, 34), (45, 20), (50, 32), (55, 20), (60, 34),
                  (66, 24), (70, 40)], d.shade(mane)),
            both(poly([(24, 44), (14, 28), (34, 32)], d.shade(c))),
            ellipse(50, 62, 32, 26, d.shade(c)),
            eyes(d, 38, 62, 50, 5.5, "round", angry=True, iris="#ff5a3a"),
            ellipse(50, 68, 14, 10, d.shade(snout)),
            ellipse(45, 68, 2.2, 3.2, dark(snout, 0.6), None),
            ellipse(55, 68, 2.2, 3.2, dark(snout, 0.6), None),
            both(path("M37,74 C29,72 25,64 27,55 C30,62 35,66 40,68 Z", "#fff6e0", OUT, 2)),
            line("M44,80 Q50,83 56,80", OUT, 2)]


@monster(29, "#e8bb5c")
def wriggle(d):
    c, ring = "#e8bb5c", "#b9853a"
    segs = [(50, 84, 13), (46, 73, 13), (44, 62, 13.5), (46, 50, 14), (52, 40, 14.5)]
    out = [ellipse(50, 87, 32, 8, "#5a3e2a"),
           ellipse(50, 86, 26, 5, "#2e1e16", None)]
    for x, y, r in segs:
        out.append(circle(x, y, r, d.shade(c)))
        out.append(line("M%s,%s Q%s,%s %s,%s" % (f(x - r + 2), f(y + 3), f(x), f(y + 8),
                                                  f(x + r - 2), f(y + 3)), ring, 1.8))
    out += [circle(56, 28, 19, d.shade(c)),
            line("M44,14 C40,6 34,4 30,6 M62,11 C64,4 70,2 74,4", OUT, 2.2),
            eyes(d, 48, 64, 24, 6, "round"),
            ellipse(57, 37, 7, 6, MOUTH, OUT, 2),
            poly([(51, 35), (53, 38), (55, 33), (57, 38), (59, 33), (61, 38), (63, 35)],
                 WHITE, None),
            blushes(42, 72, 32, 3.5),
            path("M18,88 Q50,100 82,88", "none", OUT, SW),
            path("M18,88 Q50,100 82,88 Q50,96 18,88 Z", "#7a5438", None),
            circle(12, 92, 2.5, "#c7a36a", OUT, 1.2), circle(88, 94, 2, "#c7a36a", OUT, 1.2)]
    return out


@monster(30, "#8d9ab5")
def stormbeak(d):
    c, bolt, beak = "#8d9ab5", "#ffe14a", "#ffb43a"
    lw = "M40,52 C28,42 16,24 8,6 C16,12 21,13 26,11 C26,19 30,22 35,20 C35,28 39,33 45,36 Z"
    return [shadow(50, 93, 26, 4),
            both([path(lw, d.shade(dark(c, 0.1))),
                  poly([(22, 16), (30, 30), (25, 30), (33, 42)], "none", bolt, 2.4, closed=False)]),
            poly([(40, 78), (34, 94), (46, 88), (50, 96), (54, 88), (66, 94), (60, 78)],
                 d.shade(dark(c, 0.15))),
            body(d, "M50,34 C64,34 70,50 70,62 C70,76 62,84 50,84 C38,84 30,76 30,62 "
                    "C30,50 36,34 50,34 Z", c),
            ellipse(50, 66, 11, 14, light(c, 0.4), None),
            poly([(45, 22), (42, 8), (48, 14), (50, 2), (53, 14), (58, 8), (56, 22)],
                 d.shade(bolt), OUT, 1.8),
            circle(50, 34, 15, d.shade(c)),
            eyes(d, 44, 56, 32, 5, "round", angry=True, iris="#ffd23a"),
            poly([(45, 39), (55, 39), (50, 49)], d.shade(beak), OUT, 2),
            line("M44,84 l-3,6 M47,85 l0,6 M53,85 l0,6 M56,84 l3,6", "#e89a2a", 2.2)]


# --------------------------------------------------------------------- 31..40

@monster(31, "#ffe45c")
def peeper(d):
    c, shell = "#ffe45c", "#fbf5e6"
    return [shadow(50, 94, 30, 4),
            circle(50, 50, 27, d.shade(c)),
            path("M47,24 C44,14 52,10 56,16 C52,14 50,18 52,22", d.shade(c), OUT, 2),
            both(ellipse(0, 0, 6, 10, d.shade(c), OUT, 2,
                         extra='transform="translate(24 56) rotate(30)"')),
            eyes(d, 41, 59, 45, 5.5, "cute"),
            poly([(45, 53), (55, 53), (50, 60)], "#ff9f2e", OUT, 2),
            blushes(33, 67, 55, 4),
            path("M18,62 L26,70 L34,62 L42,70 L50,62 L58,70 L66,62 L74,70 L82,62 "
                 "C84,82 70,94 50,94 C30,94 16,82 18,62 Z", d.shade(shell)),
            circle(30, 82, 2.5, "#e8d9b8", None), circle(64, 84, 3, "#e8d9b8", None),
            circle(48, 78, 2, "#e8d9b8", None)]


@monster(32, "#f7a6a0")
def bloop(d):
    c, spot = "#f7a6a0", "#e2727e"
    return [shadow(50, 93, 28, 4),
            poly(star_points(50, 52, 40, 28, 18), d.shade(light(c, 0.4))),
            both(path("M20,58 C10,54 6,62 10,68 C14,64 18,62 22,64 Z", d.shade(spot), OUT, 2)),
            circle(50, 52, 30, d.shade(c)),
            circle(32, 34, 2.5, spot, None), circle(66, 30, 2, spot, None),
            circle(70, 70, 2.5, spot, None), circle(28, 68, 2, spot, None),
            eyes(d, 38, 62, 44, 8.5, "round", look=(0, 0.1)),
            ellipse(50, 66, 6, 5, "#ff6f91", OUT, 2), ellipse(50, 66, 2.5, 2, MOUTH, None),
            blushes(30, 70, 58, 5)]


@monster(33, "#6cc24a")
def wyrmlet(d):
    c, belly, wing = "#6cc24a", "#f6e7a8", "#3f8f3a"
    return [shadow(50, 93, 30, 5),
            tube("M34,84 C18,88 10,80 14,70", c, 7),
            poly([(10, 66), (14, 60), (19, 68)], "#f6ecd2", OUT, 1.8),
            both(path("M34,60 C24,48 14,46 8,50 C12,54 12,58 10,62 C16,62 20,66 20,70 Z",
                      d.shade(wing))),
            body(d, "M50,54 C64,54 72,62 72,74 C72,84 62,90 50,90 C38,90 28,84 28,74 "
                    "C28,62 36,54 50,54 Z", c),
            ellipse(50, 76, 12, 11, belly, OUT, 1.8),
            both(ellipse(38, 88, 8, 5, d.shade(c), OUT, 2)),
            poly([(44, 22), (50, 12), (56, 22)], "#f6ecd2", OUT, 2),
            both(path("M33,26 C30,20 30,14 33,11 C36,16 38,20 40,23 Z", "#f6ecd2", OUT, 2)),
            body(d, "M26,42 C26,28 36,20 50,20 C64,20 74,28 74,42 C74,56 64,62 50,62 "
                    "C36,62 26,56 26,42 Z", c),
            eyes(d, 40, 60, 40, 8, "cute"),
            ellipse(46, 52, 1.5, 1.1, OUT, None), ellipse(54, 52, 1.5, 1.1, OUT, None),
            mouth(d, 50, 55, 10, "smile"),
            poly([(53, 56.5), (56, 56), (55, 59.5)], WHITE, OUT, 1),
            blushes(31, 69, 50, 4)]


@monster(34, "#f3e6d3")
def nibbles(d):
    c, pink, antler = "#f3e6d3", "#ffa9c4", "#a8743f"
    return [shadow(50, 93, 26, 4),
            both(tube("M42,30 L34,6 M37,16 L28,10 M35,9 L38,2", antler, 3)),
            both([ellipse(0, 0, 6.5, 17, d.shade(c), OUT, SW,
                          extra='transform="translate(21 36) rotate(-60)"'),
                  ellipse(0, 0, 3, 12, pink, None,
                          extra='transform="translate(22 36) rotate(-60)"')]),
            ellipse(50, 74, 21, 17, d.shade(c)),
            ellipse(50, 78, 11, 10, WHITE, None),
            circle(50, 46, 20, d.shade(c)),
            both(ellipse(39, 89, 7, 4.5, d.shade(c), OUT, 2)),
            eyes(d, 42, 58, 44, 5.5, "cute"),
            poly([(47.5, 52), (52.5, 52), (50, 55)], pink, OUT, 1.4),
            line("M50,55 L50,57 M45,57 Q50,61 55,57", OUT, 1.8),
            rect(47.5, 57.5, 5, 5, WHITE, 1, OUT, 1.2),
            both(line("M38,54 l-10,-2 M38,57 l-10,2", OUT, 1.2)),
            blushes(37, 63, 52, 3.5)]


@monster(35, "#8c2f45")
def stagbeet(d):
    c, head, jaw = "#8c2f45", "#3f2a4a", "#b5683a"
    legs = ["M30,56 L16,50 L8,58", "M28,68 L14,72 L10,84", "M32,78 L22,88 L22,96"]
    legs += [mirror_path(p) for p in legs]
    return [shadow(50, 93, 30, 4),
            tubes(legs, head, 2.4),
            both(path("M42,34 C34,26 28,16 31,4 C35,10 39,11 42,9 C40,16 42,24 48,30 Z",
                      d.shade(jaw))),
            both(line("M37,16 l-4,1", OUT, 1.6)),
            ellipse(50, 38, 15, 10, d.shade(head)),
            ellipse(50, 66, 24, 26, d.shade(c)),
            line("M50,44 L50,92", dark(c, 0.45), 2),
            shine(40, 54, 5, 9, 15, 0.4), shine(60, 54, 5, 9, -15, 0.25),
            eyes(d, 43, 57, 37, 4.2, "round", angry=True)]


@monster(36, "#f2ecdd")
def skelly(d):
    c, sock, glow = "#f2ecdd", "#3a2e4a", "#7dff9a"
    bones = ["M50,58 L50,82", "M40,64 Q50,70 60,64", "M41,71 Q50,76 59,71",
             "M40,62 L28,74 L30,86", "M60,62 L74,54 L82,44",
             "M44,84 L42,94", "M56,84 L58,94"]
    return [shadow(50, 94, 26, 4),
            tubes(bones, c, 3.4),
            both(circle(41, 95, 3, c, OUT, 1.8)),
            circle(83, 42, 3, c, OUT, 1.8), circle(30, 88, 3, c, OUT, 1.8),
            ellipse(50, 84, 8, 4, d.shade(c), OUT, 2),
            body(d, "M25,32 C25,14 75,14 75,32 C75,42 70,48 65,50 L65,58 L35,58 L35,50 "
                    "C30,48 25,42 25,32 Z", c),
            ellipse(40, 35, 7, 8, sock, None), ellipse(60, 35, 7, 8, sock, None),
            circle(41, 36, 2.6, glow, None), circle(61, 36, 2.6, glow, None),
            poly([(48, 47), (52, 47), (50, 43)], sock, None),
            line("M37,53 L63,53 M42,50 L42,57 M47,50 L47,57 M53,50 L53,57 M58,50 L58,57",
                 OUT, 1.6),
            shine(34, 22, 6, 3, -20, 0.7)]


@monster(37, "#3d3858")
def corvo(d):
    c, beak = "#3d3858", "#ffc83a"
    return [shadow(50, 93, 26, 4),
            poly([(56, 80), (80, 92), (74, 84), (86, 84), (66, 72)], d.shade(c)),
            body(d, "M50,44 C66,44 72,58 72,68 C72,82 62,90 50,90 C38,90 28,82 28,68 "
                    "C28,58 34,44 50,44 Z", c),
            path("M30,62 C38,58 48,62 50,72 C46,80 38,84 32,84 C28,78 28,70 30,62 Z",
                 d.shade(light(c, 0.15)), OUT, 2),
            line("M34,70 l8,2 M34,76 l8,1", light(c, 0.4), 1.4),
            path("M44,22 C40,14 46,10 50,16 C52,10 58,10 56,18", d.shade(c), OUT, 2),
            circle(50, 34, 17, d.shade(c)),
            poly([(60, 33), (84, 39), (60, 44)], d.shade(beak), OUT, 2),
            line("M61,39 L78,39", dark(beak, 0.4), 1.2),
            eyes(d, 43, 56, 31, 5.5, "round", iris="#ff5a6e", look=(0.5, 0)),
            shine(40, 24, 5, 2.5, -20, 0.35),
            line("M44,90 l-3,5 M46,90 l0,5 M54,90 l0,5 M56,90 l3,5", beak, 2.2)]


@monster(38, "#f5f8fc")
def yeti(d):
    c, face, horn = "#f5f8fc", "#b9c8de", "#d9c7a0"
    fur = d.radial([(0, WHITE), (0.6, c), (1, "#c2d2e6")], cx=0.4, cy=0.3, r=0.8)
    return [shadow(50, 94, 38, 5),
            both(path("M26,46 C14,48 8,62 10,80 C12,86 20,86 22,80 C22,72 24,64 28,60 Z", fur)),
            both(path("M30,28 C26,18 22,14 16,14 C22,20 24,26 26,32 Z", horn, OUT, 2)),
            path(smooth_closed([(50, 16), (64, 20), (74, 34), (78, 52), (76, 70),
                                (70, 84), (58, 88), (42, 88), (30, 84), (24, 70),
                                (22, 52), (26, 34), (36, 20)]), fur),
            line("M36,22 l2,4 M60,20 l-2,4 M26,62 l4,2 M72,62 l-4,2", "#c2d2e6", 1.6),
            both(ellipse(36, 88, 10, 5, d.shade(face), OUT, 2)),
            path("M34,40 C34,30 66,30 66,40 C68,52 60,60 50,60 C40,60 32,52 34,40 Z",
                 d.shade(face), OUT, 2),
            eyes(d, 43, 57, 42, 5, "round"),
            mouth(d, 50, 50, 14, "teeth"),
            ellipse(50, 72, 14, 10, WHITE, None, extra='opacity="0.7"')]


@monster(39, "#2f8a86")
def gloomy(d):
    c, wing = "#2f8a86", "#1f5f5c"
    lw = "M28,42 C18,30 8,30 2,36 C8,40 8,46 6,52 C12,50 16,54 16,58 C20,54 24,54 28,56 Z"
    return [shadow(50, 94, 16, 3),
            both(path(lw, d.shade(wing))),
            tube("M50,72 C44,80 56,84 50,92", c, 5),
            circle(50, 48, 26, d.shade(c)),
            both(line("M35,28 l-3,-5 M42,24 l-1,-5", OUT, 2)),
            circle(50, 46, 17, WHITE, OUT, 2.2),
            line("M40,40 l3,2 M58,36 l-2,3 M40,54 l3,-1", "#ff9cb0", 1.2),
            circle(52, 47, 9.5, d.shade("#b04fd6")),
            circle(52, 47, 5, PUPIL, None),
            circle(49, 44, 2.6, WHITE, None), circle(55, 50, 1.2, WHITE, None),
            mouth(d, 50, 66, 8, "smile")]


@monster(40, "#a993e8")
def spouty(d):
    c, belly, water = "#a993e8", "#efe6ff", "#a6ecf5"
    return [shadow(48, 92, 38, 5),
            path("M46,32 C44,22 40,16 32,14 C40,10 46,14 48,20 C50,12 56,6 66,8 "
                 "C58,10 54,18 52,32 Z", water, OUT, 2),
            circle(30, 8, 2.5, water, OUT, 1.4), circle(70, 4, 2, water, OUT, 1.4),
            circle(24, 18, 1.8, water, OUT, 1.2),
            path("M78,60 C84,54 88,48 90,40 C84,36 80,34 78,30 C86,30 92,34 96,38 "
                 "C97,30 95,24 92,20 C98,24 100,34 98,44 C96,54 90,62 82,68 Z", d.shade(c)),
            body(d, "M8,62 C8,42 26,30 48,30 C70,30 84,46 84,62 C84,78 70,86 48,86 "
                    "C24,86 8,78 8,62 Z", c),
            path("M12,70 C24,76 40,80 60,80 C72,80 80,76 83,68 C80,80 68,86 48,86 "
                 "C26,86 14,80 12,70 Z", belly, None),
            line("M24,80 l0,4 M34,82 l0,4 M44,82 l0,4", dark(belly, 0.25), 1.4),
            path("M50,70 C56,76 62,78 68,76 C64,72 58,70 54,66 Z", d.shade(dark(c, 0.1)),
                 OUT, 2),
            eye(d, 28, 56, 6, "cute", look=(-0.2, 0)),
            line("M12,66 Q24,74 36,68", OUT, 2.2),
            blush(30, 67, 4)]


# --------------------------------------------------------------------- 41..51

@monster(41, "#e8456b")
def chomper(d):
    c, stem, inside = "#e8456b", "#4fa34a", "#ffc3cf"
    upper = "M12,48 C14,24 34,12 54,13 C74,14 88,28 88,46 Z"
    lower = "M16,52 L86,50 C84,62 72,72 54,72 C36,72 22,66 16,52 Z"
    return [path("M18,96 C24,86 36,84 50,86 C64,84 76,86 82,96 Z", "#8a5a3c", OUT, 2),
            path("M48,90 C36,90 24,84 18,74 C30,74 40,80 48,90 Z", d.shade(stem), OUT, 2),
            path("M52,90 C62,88 74,82 80,74 C68,74 58,80 52,90 Z", d.shade(stem), OUT, 2),
            tube("M50,92 C48,84 54,78 50,68", stem, 7),
            path("M14,50 L86,48 L86,52 L16,54 Z", "#5a1a36", None),
            path(lower, d.shade(c)),
            poly([(22, 52), (26, 46), (30, 52), (36, 46), (42, 52), (48, 46), (54, 52), (60, 46),
                  (66, 52), (72, 46), (78, 51)], WHITE, OUT, 1.4),
            path(upper, d.shade(c)),
            poly([(18, 47), (23, 54), (28, 47), (34, 54), (40, 47), (46, 54), (52, 47),
                  (58, 54), (64, 47), (70, 54), (76, 47), (82, 53), (86, 46)], WHITE, OUT, 1.4),
            circle(34, 30, 3, light(c, 0.5), None), circle(68, 26, 2.5, light(c, 0.5), None),
            line("M14,40 l-6,-2 M18,30 l-6,-4 M26,20 l-4,-6 M86,38 l6,-2 M82,28 l6,-4",
                 OUT, 1.8),
            eyes(d, 42, 60, 29, 6, "round", angry=True, iris="#a3e048")]


@monster(42, "#b5763a")
def mimic(d):
    c, band, gap = "#b5763a", "#f2c240", "#3a1630"
    return [shadow(50, 93, 38, 5),
            poly([(16, 54), (84, 54), (86, 40), (14, 40)], gap, None),
            circle(37, 47, 3, "#ffe14a", None), circle(63, 47, 3, "#ffe14a", None),
            path("M54,54 C58,64 66,70 62,78 C58,82 52,78 56,72", TONGUE, OUT, 2),
            rect(12, 54, 76, 36, d.shade(c), 4),
            rect(22, 54, 8, 36, d.shade(band), 0, OUT, 1.6),
            rect(70, 54, 8, 36, d.shade(band), 0, OUT, 1.6),
            line("M12,72 H22 M30,72 H70 M78,72 H88", dark(c, 0.35), 1.4),
            rect(43, 58, 14, 14, d.shade(band), 3, OUT, 1.8),
            path("M50,62 a2.5,2.5 0 1 1 0.1,0 L52,68 L48,68 Z", gap, None),
            poly([(16, 55), (20, 47), (24, 55), (30, 47), (36, 55), (64, 55), (70, 47), (76, 55),
                  (80, 47), (84, 55)], WHITE, OUT, 1.4),
            path("M10,42 C10,22 28,12 50,12 C72,12 90,22 90,42 Z", d.shade(c)),
            path("M22,42 C22,26 26,18 30,16 L38,15 C34,18 30,28 30,42 Z", d.shade(band), OUT, 1.6),
            path("M78,42 C78,26 74,18 70,16 L62,15 C66,18 70,28 70,42 Z", d.shade(band), OUT, 1.6),
            poly([(34, 42), (38, 48), (42, 42)], WHITE, OUT, 1.4),
            poly([(58, 42), (62, 48), (66, 42)], WHITE, OUT, 1.4),
            eyes(d, 42, 58, 28, 6, "glow", angry=True, sclera="#ffe14a")]


@monster(43, "#e8c3ee")
def dustmoth(d):
    c, fuzz, spot = "#e8c3ee", "#f6e6c6", "#a46fc4"
    up = "M46,44 C34,18 12,12 5,24 C0,38 14,54 44,54 Z"
    low = "M46,58 C30,58 14,66 18,80 C23,90 40,82 48,64 Z"
    return [shadow(50, 94, 22, 3),
            both([path(up, d.shade(c)), path(low, d.shade(light("#ffc6a8", 0.1))),
                  circle(24, 34, 6, "#fff6d8", OUT, 1.8), circle(24, 34, 3, spot, None),
                  circle(28, 72, 3.5, spot, None),
                  line("M44,50 C32,44 20,40 12,30", dark(c, 0.2), 1.2)]),
            both(path("M46,26 C42,16 36,10 30,8", "none", OUT, 1.8)),
            both(line("M42,19 l-3,-4 M38,14 l-4,-2 M34,10 l-4,0", OUT, 1.2)),
            ellipse(50, 60, 9, 24, d.shade(fuzz)),
            line("M43,58 Q50,61 57,58 M43,66 Q50,69 57,66 M44,74 Q50,77 56,74",
                 dark(fuzz, 0.25), 1.4),
            circle(50, 34, 11, d.shade(fuzz)),
            eyes(d, 45, 55, 33, 4.2, "dot"),
            mouth(d, 50, 39, 5, "smile")]


@monster(44, "#ffe27a")
def lumo(d):
    brass, glass = "#c9962f", "#ffe27a"
    halo = d.radial([(0, "#fff3a0", 0.8), (0.5, "#ffe27a", 0.35), (1, "#ffe27a", 0)])
    pane = d.radial([(0, "#fffbe0"), (0.7, glass), (1, "#f5b942")], cx=0.5, cy=0.55, r=0.6)
    return [circle(50, 54, 44, halo, None),
            shadow(50, 94, 22, 3),
            circle(50, 10, 6, "none", OUT, 5.5), circle(50, 10, 6, "none", brass, 2.6),
            poly([(33, 28), (67, 28), (58, 16), (42, 16)], d.shade(brass), OUT, 2.2),
            rect(31, 27, 38, 52, pane, 9),
            path("M50,40 C54,48 60,52 60,60 C60,68 55,72 50,72 C45,72 40,68 40,60 "
                 "C40,52 46,48 50,40 Z", d.linear([(0, "#ff8a3a"), (1, "#ffd04a")]), OUT, 1.8),
            eyes(d, 46, 54, 60, 2.6, "dot"),
            mouth(d, 50, 65, 5, "smile"),
            line("M35,32 L35,74 M65,32 L65,74", brass, 2.4),
            rect(28, 77, 44, 9, d.shade(brass), 3, OUT, 2.2),
            rect(32, 85, 8, 5, dark(brass, 0.2), 1, OUT, 1.6),
            rect(60, 85, 8, 5, dark(brass, 0.2), 1, OUT, 1.6),
            sparkle(16, 30, 4, "#fff7c0"), sparkle(86, 40, 3.5, "#fff7c0")]


@monster(45, "#e8434b")
def shroomy(d):
    c, stem = "#e8434b", "#f6ead2"
    return [shadow(50, 93, 28, 4),
            both(tube("M36,70 L28,78", stem, 4)),
            body(d, "M35,91 C32,76 34,62 38,52 L62,52 C66,62 68,76 65,91 Z", stem),
            ellipse(50, 55, 30, 5.5, "#d9c4a0", OUT, 2),
            body(d, "M8,54 C8,26 28,9 50,9 C72,9 92,26 92,54 C80,60 20,60 8,54 Z", c),
            ellipse(30, 32, 7, 5, WHITE, None), ellipse(58, 22, 8, 5.5, WHITE, None),
            ellipse(76, 40, 6, 5, WHITE, None), ellipse(46, 44, 5, 3.5, WHITE, None),
            ellipse(18, 48, 3.5, 3, WHITE, None),
            eyes(d, 43, 57, 70, 4.6, "cute"),
            mouth(d, 50, 78, 8, "smile"),
            blushes(37, 63, 77, 3.5)]


@monster(46, "#b57ad6")
def slurp(d):
    c, spot = "#b57ad6", "#8e52b8"
    return [ellipse(42, 91, 38, 4.5, "#d9f5a0", None, extra='opacity="0.8"'),
            body(d, "M6,88 C6,80 18,78 32,78 C44,78 50,72 54,60 C58,44 68,36 80,38 "
                    "C92,42 95,58 91,72 C89,84 84,90 76,90 L10,90 C7,90 6,89 6,88 Z", c),
            circle(30, 82, 3, spot, None), circle(46, 80, 2.5, spot, None),
            circle(60, 58, 3, spot, None), circle(66, 74, 2.5, spot, None),
            tubes(["M72,40 L66,20", "M86,42 L92,22"], c, 3),
            eye(d, 65, 18, 6, "round", look=(0.3, 0.2)), eye(d, 93, 20, 6, "round", look=(-0.2, 0.2)),
            mouth(d, 80, 58, 14, "grin"),
            path("M78,64 C80,70 88,72 86,64", TONGUE, OUT, 1.6),
            blush(70, 54, 3.5),
            shine(64, 48, 4, 7, 30)]


@monster(47, "#ffb0cc")
def axo(d):
    c, gill = "#ffb0cc", "#e8578f"
    frond = lambda x, y, rot: ellipse(0, 0, 4, 11, d.shade(gill), OUT, 2,
                                       extra='transform="translate(%s %s) rotate(%s)"' % (x, y, rot))
    return [shadow(50, 93, 34, 4),
            path("M68,78 C80,84 90,80 96,70 C92,84 80,92 66,88 Z", d.shade(c)),
            both(ellipse(34, 86, 7, 5, d.shade(c), OUT, 2)),
            ellipse(50, 74, 24, 15, d.shade(c)),
            both([frond(22, 28, -35), frond(16, 40, -70), frond(18, 54, -110)]),
            ellipse(50, 46, 29, 22, d.shade(c)),
            ellipse(50, 56, 16, 8, light(c, 0.35), None),
            eyes(d, 36, 64, 43, 4.8, "dot"),
            line("M34,55 Q50,64 66,55", OUT, SW),
            blushes(28, 72, 52, 5)]


@monster(48, "#9a3f6e")
def pinchy(d):
    c, sting = "#9a3f6e", "#ffd84a"
    segs = [(64, 66, 9), (72, 54, 8.5), (75, 41, 8), (72, 29, 7.5), (64, 20, 7)]
    legs = ["M30,72 L18,70 L12,80", "M34,76 L24,82 L20,92", "M40,80 L36,90 L38,96"]
    legs += [mirror_path(p) for p in legs]
    out = [shadow(50, 93, 36, 4), tubes(legs, dark(c, 0.3), 2.6)]
    for x, y, r in segs:
        out.append(circle(x, y, r, d.shade(c)))
    out += [path("M58,18 C52,16 48,20 48,26 C52,24 55,24 58,24 Z", d.shade(sting), OUT, 2),
            both([tube("M34,66 L18,52", c, 5),
                  path("M8,52 C2,42 10,32 20,35 L16,42 L24,42 C25,50 17,56 8,52 Z", d.shade(c))]),
            ellipse(50, 72, 22, 14, d.shade(c)),
            eyes(d, 43, 57, 68, 5, "round", angry=True, iris="#ffd84a"),
            mouth(d, 50, 77, 10, "fang")]
    return out


@monster(49, "#8d7ea8")
def moonpaw(d):
    c, muzzle, moon = "#8d7ea8", "#efe3d0", "#ffe27a"
    return [shadow(50, 93, 30, 5),
            both([circle(30, 27, 9.5, d.shade(c)), circle(30, 27, 4.5, "#e8a9c0", None)]),
            ellipse(50, 76, 24, 17, d.shade(c)),
            both(ellipse(0, 0, 7, 11, d.shade(c), OUT, 2,
                         extra='transform="translate(28 76) rotate(20)"')),
            both([ellipse(38, 90, 8, 5, d.shade(c), OUT, 2),
                  circle(38, 89, 2.2, muzzle, None)]),
            circle(50, 46, 24, d.shade(c)),
            path("M44,26 A9,9 0 1 0 56,34 A7,7 0 1 1 44,26 Z", moon, OUT, 1.6),
            ellipse(50, 57, 11, 8, muzzle, OUT, 2),
            ellipse(50, 53, 4.2, 3, PUPIL, None),
            line("M50,56 L50,59 M46,59 Q50,62 54,59", OUT, 1.8),
            eyes(d, 40, 60, 44, 4, "dot"),
            blushes(34, 66, 52, 4)]


@monster(50, "#d0364f")
def impy(d):
    c, horn, wing = "#d0364f", "#f3e2c0", "#7a2a4a"
    lw = "M36,62 C26,52 16,50 10,54 C14,58 14,62 12,66 C18,66 22,70 22,74 C26,70 30,70 36,72 Z"
    return [shadow(50, 93, 24, 4),
            line("M60,80 C76,88 86,76 80,64", OUT, 4.5), line("M60,80 C76,88 86,76 80,64", c, 2),
            poly([(80, 56), (85, 66), (75, 64)], d.shade(c), OUT, 1.8),
            both(path(lw, d.shade(wing))),
            ellipse(50, 73, 15, 15, d.shade(c)),
            both(rect(38, 84, 8, 8, d.shade(dark(c, 0.45)), 3, OUT, 2)),
            both(poly([(32, 44), (18, 36), (30, 52)], d.shade(c))),
            body(d, "M30,44 C30,30 40,24 50,24 C60,24 70,30 70,44 C70,56 60,64 50,66 "
                    "C40,64 30,56 30,44 Z", c),
            both(path("M37,30 C32,22 32,14 36,8 C38,16 42,22 46,26 Z", horn, OUT, 2)),
            eyes(d, 42, 58, 42, 5.5, "glow", angry=True),
            mouth(d, 50, 53, 16, "fang")]


@monster(51, "#f3f7ff")
def wispy(d):
    c = "#f3f7ff"
    halo = d.radial([(0, "#c8fff0", 0.8), (0.6, "#c8fff0", 0.25), (1, "#c8fff0", 0)])
    fill = d.radial([(0, WHITE), (0.6, c), (1, "#bfe0e8")], cx=0.4, cy=0.3, r=0.8)
    return [circle(50, 50, 44, halo, None),
            shadow(50, 94, 16, 3),
            path("M24,44 C24,22 36,12 50,12 C64,12 76,22 76,44 L76,72 C72,80 68,72 64,78 "
                 "C60,86 56,76 50,82 C44,88 40,76 36,80 C30,84 27,75 24,78 Z", fill),
            both(path("M25,50 C18,46 14,40 14,34 C20,36 24,40 26,44", fill, OUT, 2)),
            ellipse(42, 40, 4.2, 6.2, PUPIL, None), ellipse(58, 40, 4.2, 6.2, PUPIL, None),
            circle(41, 38, 1.6, WHITE, None), circle(57, 38, 1.6, WHITE, None),
            mouth(d, 50, 56, 10, "o"),
            blushes(34, 66, 50, 4.5)]
