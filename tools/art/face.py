"""Eyes, mouths and other small creature parts, in the 100-unit monster scale."""

from .kit import OUT, SW, circle, ellipse, path, line, poly, g, f, light, dark

PUPIL = "#1d1630"
MOUTH = "#5a1a36"
TONGUE = "#ff7d9c"
WHITE = "#ffffff"


def eye(d, x, y, r, style="round", look=(0.25, 0.15), angry=0, iris=None,
        sclera=WHITE):
    """One eye. angry = -1 for the left eye, +1 for the right one (brow slants inwards)."""
    osw = max(1.5, min(SW, r * 0.3))
    px, py = x + look[0] * r * 0.35, y + look[1] * r * 0.35
    if style == "sleepy":
        return line("M%s,%s Q%s,%s %s,%s" % (f(x - r), f(y), f(x), f(y + r * 0.9), f(x + r), f(y)),
                    OUT, SW) + line("M%s,%s l-2,-2 M%s,%s l2,-2" % (
                        f(x - r * 0.9), f(y + 0.6), f(x + r * 0.9), f(y + 0.6)), OUT, 1.6)
    if style == "happy":
        return line("M%s,%s Q%s,%s %s,%s" % (f(x - r), f(y + r * 0.35), f(x), f(y - r * 0.9),
                                              f(x + r), f(y + r * 0.35)), OUT, SW)
    if style == "dot":
        parts = [circle(x, y, r, PUPIL, None),
                 circle(x - r * 0.32, y - r * 0.36, r * 0.36, WHITE, None)]
    elif style == "glow":
        parts = [circle(x, y, r, sclera if sclera != WHITE else "#ffe066", OUT, osw),
                 ellipse(px, py, r * 0.22, r * 0.72, PUPIL, None),
                 circle(px - r * 0.35, py - r * 0.35, r * 0.2, WHITE, None)]
    elif style == "cute":
        parts = [circle(x, y, r, sclera, OUT, osw),
                 circle(px, py, r * 0.7, iris or PUPIL, None)]
        if iris:
            parts.append(circle(px, py, r * 0.4, PUPIL, None))
        parts += [circle(px - r * 0.28, py - r * 0.3, r * 0.3, WHITE, None),
                  circle(px + r * 0.25, py + r * 0.28, r * 0.13, WHITE, None)]
    else:
        parts = [circle(x, y, r, sclera, OUT, osw)]
        if iris:
            parts.append(circle(px, py, r * 0.62, iris, None))
            parts.append(circle(px, py, r * 0.34, PUPIL, None))
        else:
            parts.append(circle(px, py, r * 0.56, PUPIL, None))
        parts.append(circle(px - r * 0.22, py - r * 0.24, r * 0.2, WHITE, None))
    body = "".join(parts)
    if angry:
        hi, lo = (y - r * 0.75, y - r * 0.05)
        yl, yr = (hi, lo) if angry < 0 else (lo, hi)
        clip = d.clip(poly([(x - r - 3, yl), (x + r + 3, yr), (x + r + 3, y + r + 3),
                            (x - r - 3, y + r + 3)], "#000", None))
        body = g(body, extra='clip-path="%s"' % clip)
        body += line("M%s,%s L%s,%s" % (f(x - r - 1.5), f(yl + (yl - yr) * 0.08),
                                         f(x + r + 1.5), f(yr + (yr - yl) * 0.08)), OUT, SW)
    return body


def eyes(d, x1, x2, y, r, style="round", angry=False, **kw):
    return (eye(d, x1, y, r, style, angry=-1 if angry else 0, **kw) +
            eye(d, x2, y, r, style, angry=1 if angry else 0, **kw))


def _q(x, y, w, c, t):
    """Point on the mouth curve M(x-w/2,y) Q(x,y+c) (x+w/2,y) at t."""
    return x - w / 2 + w * t, y + 2 * t * (1 - t) * c


def mouth(d, x, y, w, style="smile"):
    if style == "smile":
        return line("M%s,%s Q%s,%s %s,%s" % (f(x - w / 2), f(y), f(x), f(y + w * 0.55),
                                              f(x + w / 2), f(y)), OUT, SW * 0.9)
    if style == "flat":
        return line("M%s,%s q%s,%s %s,0" % (f(x - w / 2), f(y), f(w / 2), f(w * 0.12), f(w)),
                    OUT, SW * 0.9)
    if style == "cat":
        return line("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (
            f(x - w / 2), f(y), f(x - w / 4), f(y + w * 0.45), f(x), f(y),
            f(x + w / 4), f(y + w * 0.45), f(x + w / 2), f(y)), OUT, SW * 0.85)
    if style == "o":
        return ellipse(x, y, w * 0.3, w * 0.36, MOUTH, OUT, SW * 0.85) + \
            ellipse(x, y + w * 0.14, w * 0.17, w * 0.12, TONGUE, None)
    if style == "fang":
        c = w * 0.55
        out = ""
        for t in (0.3, 0.7):
            ax, ay = _q(x, y, w, c, t - 0.07)
            bx, by = _q(x, y, w, c, t + 0.07)
            mx, my = (ax + bx) / 2, (ay + by) / 2 + w * 0.22
            out += poly([(ax, ay), (bx, by), (mx, my)], WHITE, OUT, 1.4)
        return out + mouth(d, x, y, w, "smile")
    # open mouths
    c = w * (0.95 if style != "wide" else 0.7)
    shape = "M%s,%s Q%s,%s %s,%s Z" % (f(x - w / 2), f(y), f(x), f(y + c), f(x + w / 2), f(y))
    clip = d.clip(path(shape, "#000", None))
    inner = ellipse(x, y + c * 0.48, w * 0.26, w * 0.16, TONGUE, None)
    if style == "teeth":
        pts = [(x - w / 2, y - 2)]
        n = 5
        for i in range(n):
            pts.append((x - w / 2 + w * (i + 0.5) / n, y + w * 0.2))
            pts.append((x - w / 2 + w * (i + 1) / n, y - 1))
        inner += poly(pts + [(x + w / 2, y - 2)], WHITE, None)
    return path(shape, MOUTH, None) + g(inner, extra='clip-path="%s"' % clip) + \
        path(shape, "none", OUT, SW * 0.9)


def blush(x, y, r=5):
    return ellipse(x, y, r, r * 0.6, "#ff7fa0", None, extra='opacity="0.5"')


def blushes(x1, x2, y, r=5):
    return blush(x1, y, r) + blush(x2, y, r)


def shadow(cx=50, cy=92, rx=30, ry=5):
    return ellipse(cx, cy, rx, ry, "#1a1030", None, extra='opacity="0.22"')


def shine(x, y, rx, ry, rot=-30, op=0.55):
    return ellipse(0, 0, rx, ry, WHITE, None,
                   extra='opacity="%s" transform="translate(%s %s) rotate(%s)"' % (
                       f(op), f(x), f(y), f(rot)))


def tube(dpath, color, w, outline=OUT):
    """A thick stroked limb with a dark outline (draw outline pass and colour pass)."""
    return line(dpath, outline, w + SW * 1.8) + line(dpath, color, w)


def tubes(paths, color, w, outline=OUT):
    """Several limbs that share one outline (so crossings merge cleanly)."""
    return "".join(line(p, outline, w + SW * 1.8) for p in paths) + \
        "".join(line(p, color, w) for p in paths)


def blob(shapes, fill):
    """Overlapping circles/ellipses merged into one outlined shape."""
    def el(s, paint, stroke, sw):
        if len(s) == 3:
            return circle(s[0], s[1], s[2], paint, stroke, sw)
        return ellipse(s[0], s[1], s[2], s[3], paint, stroke, sw)
    return "".join(el(s, OUT, OUT, SW * 2) for s in shapes) + \
        "".join(el(s, fill, None, 0) for s in shapes)


def sparkle(x, y, r, fill="#ffffff"):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(x), f(y - r), f(x + r * 0.15), f(y - r * 0.15), f(x + r), f(y),
        f(x + r * 0.15), f(y + r * 0.15), f(x), f(y + r),
        f(x - r * 0.15), f(y + r * 0.15), f(x - r), f(y),
        f(x - r * 0.15), f(y - r * 0.15), f(x), f(y - r))
    return path(d, fill, OUT, 1.2)


def body(d, shape_d, color, soft=False, sw=SW):
    return path(shape_d, d.shade(color, soft), OUT, sw)
