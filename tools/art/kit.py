"""Small SVG toolkit: colours, gradients, shapes, text measuring and lettering."""

import math

from art import glyphs

OUT = "#2a2238"      # the dark outline every creature and frame shares
SW = 2.6             # outline width at the 100-unit monster scale

P1 = "#2b6fd6"       # player 1: blue, circle emblem
P1_DARK = "#173f86"
P1_LIGHT = "#9fc2f5"
P2 = "#f28c1c"       # player 2: orange, diamond emblem
P2_DARK = "#9a4f06"
P2_LIGHT = "#ffd59e"
GOLD = "#f2c240"
GOLD_DARK = "#a2741a"
GOLD_LIGHT = "#fff0a8"


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in (r, g, b))


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*(x + (y - x) * t for x, y in zip(ra, rb)))


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#1a1030", t)


def grey(c, keep=0.2):
    """Wash a colour out towards its own grey, keeping a hint of the hue."""
    r, g, b = _rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return _hex(*(y + (v - y) * keep for v in (r, g, b)))


# ---------------------------------------------------------------- numbers

def f(v):
    """Short number formatting for path data."""
    if isinstance(v, str):
        return v
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if not isinstance(v, str) else v))
    return " ".join(out)


# ---------------------------------------------------------------- document

class Doc:
    """Collects <defs> for one SVG file and hands out unique ids."""

    def __init__(self, prefix="a"):
        self.prefix = prefix
        self.defs = []
        self.cache = {}
        self.n = 0

    def uid(self, kind="g"):
        self.n += 1
        return "%s%s%d" % (self.prefix, kind, self.n)

    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = "" if op == 1 else ' stop-opacity="%s"' % f(op)
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, extra))
        return "".join(out)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, transform=None):
        key = ("r", tuple(map(tuple, stops)), cx, cy, r, fx, fy, user, transform)
        if key in self.cache:
            return self.cache[key]
        i = self.uid("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        if transform:
            units += ' gradientTransform="%s"' % transform
        self.defs.append('<radialGradient id="%s" %s%s>%s</radialGradient>' % (
            i, attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy), units, self._stops(stops)))
        self.cache[key] = "url(#%s)" % i
        return self.cache[key]

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        key = ("l", tuple(map(tuple, stops)), x1, y1, x2, y2, user)
        if key in self.cache:
            return self.cache[key]
        i = self.uid("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" %s%s>%s</linearGradient>' % (
            i, attrs(x1=x1, y1=y1, x2=x2, y2=y2), units, self._stops(stops)))
        self.cache[key] = "url(#%s)" % i
        return self.cache[key]

    def shade(self, c, soft=False):
        """Soft ball shading: lit from the top left."""
        if soft:
            return self.radial([(0, light(c, 0.3)), (0.6, c), (1, dark(c, 0.12))],
                               cx=0.38, cy=0.32, r=0.75)
        return self.radial([(0, light(c, 0.45)), (0.5, c), (1, dark(c, 0.25))],
                           cx=0.36, cy=0.3, r=0.8)

    def vshade(self, c, t=0.3):
        """Top-to-bottom shading for long shapes."""
        return self.linear([(0, light(c, t)), (0.55, c), (1, dark(c, t * 0.8))])

    def clip(self, inner):
        i = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (i, inner))
        return "url(#%s)" % i

    def defs_xml(self):
        return "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""


def document(w, h, body, doc=None):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%dpx" height="%dpx" '
            'viewBox="0 0 %d %d">' % (w, h, w, h))
    parts = [head]
    if doc is not None:
        parts.append(doc.defs_xml())
    parts.append(body if isinstance(body, str) else "".join(body))
    parts.append("</svg>\n")
    return "".join(parts)


# ---------------------------------------------------------------- shapes

def _paint(fill, stroke, sw, extra):
    if isinstance(sw, str):          # extra attributes given in the width's place
        sw, extra = SW, (sw + " " + extra).strip()
    s = ' fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, f(sw))
    if extra:
        s += " " + extra
    return s


def circle(cx, cy, r, fill, stroke=OUT, sw=SW, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), _paint(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=SW, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        f(cx), f(cy), f(rx), f(ry), _paint(fill, stroke, sw, extra))


def soft_shadow(doc, x, y, w, h, r, colour, opacity, sigma):
    """The shadow of a rounded rect of one colour blurred by a Gaussian of sigma, drawn
    with gradients instead of a blur: straight edges fade as the blur fades them, and the
    corners fade with the distance from their arcs, which is close for r of 3 sigma and
    more. A blur is worked out in layers the size of the whole picture, some 35 MB for a
    screen's background while it is made; gradients need none."""
    reach = math.ceil(3 * sigma)
    steps = 12

    def stops(inside):  # inside(t): how far inside the rect the gradient is at t
        return [("%.4f" % (k / steps), colour,
                 "%.4f" % (opacity * 0.5 * (1 + math.erf(inside(k / steps) / (sigma * math.sqrt(2))))))
                for k in range(steps + 1)]

    far = r + reach
    def corner(cx, cy):
        return doc.radial(stops(lambda t: r - t * far), cx=cx, cy=cy, r=far, user=True)

    def edge(x1, y1, x2, y2):
        return doc.linear(stops(lambda t: -reach + t * far), x1=x1, y1=y1, x2=x2, y2=y2, user=True)

    return [rect(x - reach, y - reach, far, far, corner(x + r, y + r), 0, None),
            rect(x + w - r, y - reach, far, far, corner(x + w - r, y + r), 0, None),
            rect(x - reach, y + h - r, far, far, corner(x + r, y + h - r), 0, None),
            rect(x + w - r, y + h - r, far, far, corner(x + w - r, y + h - r), 0, None),
            rect(x + r, y - reach, w - 2 * r, far, edge(0, y - reach, 0, y + r), 0, None),
            rect(x + r, y + h - r, w - 2 * r, far, edge(0, y + h + reach, 0, y + h - r), 0, None),
            rect(x - reach, y + r, far, h - 2 * r, edge(x - reach, 0, x + r, 0), 0, None),
            rect(x + w - r, y + r, far, h - 2 * r, edge(x + w + reach, 0, x + w - r, 0), 0, None),
            rect(x + r, y + r, w - 2 * r, h - 2 * r, colour, 0, None, 'fill-opacity="%s"' % f(opacity))]


def rect(x, y, w, h, fill, rx=0, stroke=OUT, sw=SW, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
        f(x), f(y), f(w), f(h), f(rx), _paint(fill, stroke, sw, extra))


def rect_d(x, y, w, h, rx=0):
    """Path data for a rect with round corners of radius rx."""
    r = min(rx, w / 2, h / 2)
    if r <= 0:
        return "M%s,%s H%s V%s H%s Z" % (f(x), f(y), f(x + w), f(y + h), f(x))
    arc = "A%s,%s 0 0 1 " % (f(r), f(r))
    return "M%s,%s H%s %s%s,%s V%s %s%s,%s H%s %s%s,%s V%s %s%s,%s Z" % (
        f(x + r), f(y), f(x + w - r), arc, f(x + w), f(y + r), f(y + h - r), arc, f(x + w - r),
        f(y + h), f(x + r), arc, f(x), f(y + h - r), f(y + r), arc, f(x + r), f(y))


def holed(outline, holes, fill):
    """The fill of an outline (path data) with holes where opaque shapes drawn later lie
    over it, so that the rasteriser spends nothing on the hidden part. A hole's edge
    must run under such a shape's opaque stroke, or a seam of half-covered pixels shows."""
    return path(" ".join([outline] + holes), fill, None, extra='fill-rule="evenodd"')


def path(d, fill, stroke=OUT, sw=SW, extra=""):
    return '<path d="%s"%s/>' % (d, _paint(fill, stroke, sw, extra))


def line(d, stroke=OUT, sw=SW, extra=""):
    return path(d, "none", stroke, sw, extra)


def poly(points, fill, stroke=OUT, sw=SW, extra="", closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, extra)


def g(children, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    e = " " + extra if extra else ""
    body = children if isinstance(children, str) else "".join(children)
    return "<g%s%s>%s</g>" % (t, e, body)


def mirror(children, axis=50):
    """The same drawing flipped left-right around x = axis."""
    return g(children, "matrix(-1 0 0 1 %s 0)" % f(2 * axis))


def both(children, axis=50):
    """A drawing plus its mirror image (for symmetric parts)."""
    body = children if isinstance(children, str) else "".join(children)
    return body + mirror(body, axis)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in, fill, n=5, stroke=OUT, sw=SW, extra="", rot=-90):
    return poly(star_points(cx, cy, r_out, r_in, n, rot), fill, stroke, sw, extra)


def wavy_circle(cx, cy, r, bumps, depth, phase=0.0):
    """A closed path around a circle with rounded bumps (clouds, fluff, manes)."""
    pts = []
    n = bumps * 8
    for i in range(n + 1):
        a = 2 * math.pi * i / n + phase
        rr = r + depth * math.cos(bumps * (a - phase))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts[:-1])


def smooth_closed(pts):
    """Catmull-Rom through the points, closed, as cubic Beziers."""
    n = len(pts)
    d = ["M%s,%s" % (f(pts[0][0]), f(pts[0][1]))]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (*c1, *c2, *p2)))
    return " ".join(d) + " Z"


def spiky_circle(cx, cy, r_out, r_in, n, phase=-90):
    return star_points(cx, cy, r_out, r_in, n, phase)


# ---------------------------------------------------------------- text

# Advance widths of DejaVu Sans Bold, in em, for the printable ASCII range.
_BOLD = [0.348, 0.456, 0.521, 0.838, 0.696, 1.002, 0.872, 0.306, 0.457, 0.457, 0.523,
         0.838, 0.38, 0.415, 0.38, 0.365, 0.696, 0.696, 0.696, 0.696, 0.696, 0.696,
         0.696, 0.696, 0.696, 0.696, 0.4, 0.4, 0.838, 0.838, 0.838, 0.58, 1.0, 0.774,
         0.762, 0.734, 0.83, 0.683, 0.683, 0.821, 0.837, 0.372, 0.372, 0.775, 0.637,
         0.995, 0.837, 0.85, 0.733, 0.85, 0.77, 0.72, 0.682, 0.812, 0.774, 1.103, 0.771,
         0.724, 0.725, 0.457, 0.365, 0.457, 0.838, 0.5, 0.5, 0.675, 0.716, 0.593, 0.716,
         0.678, 0.435, 0.716, 0.712, 0.343, 0.343, 0.665, 0.343, 1.042, 0.712, 0.687,
         0.716, 0.716, 0.493, 0.595, 0.478, 0.712, 0.652, 0.924, 0.645, 0.652, 0.582,
         0.712, 0.365, 0.712, 0.838]


def text_width(s, size, bold=True):
    """Width of a string in DejaVu Sans Bold (plain text is about 8% narrower)."""
    w = sum(_BOLD[ord(c) - 32] if 32 <= ord(c) < 127 else 0.7 for c in s)
    return w * size * (1.0 if bold else 0.92)


def text(x, y, s, size, fill, anchor="middle", bold=True, stroke=None, sw=0, extra=""):
    """A line of DejaVu Sans (bold unless asked) with its baseline at y, drawn as one
    path of its letters' outlines. With a stroke, an outlined copy is laid under the
    filled one (which the outline covers already when both are of one colour)."""
    d = glyphs.face(bold).outline(x, y, s, size, anchor)
    if not d:
        return ""
    out = ""
    if stroke:
        out += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
            d, stroke, stroke, f(sw), " " + extra if extra else "")
    if not (stroke == fill and sw >= 2):
        out += '<path d="%s" fill="%s"%s/>' % (d, fill, " " + extra if extra else "")
    return out
