"""Rewrites a finished picture so that it rasterises cheaply and looks the same.

The rasteriser draws every element or group that carries `opacity` into a
layer of its own, as large as the whole canvas, and then blends that layer
down: on a full-screen background that is most of its work. Where the same
look can be had without the layer, the opacity is moved onto the paint:

- a shape or text painted only with a fill (or only with a stroke) draws the
  same with fill-opacity (stroke-opacity) as with opacity; one with both keeps
  its layer, as the fill would show through the inner half of the stroke;
- a faint rect with both, of plain colours, becomes its fill inset by half
  the stroke width (where the stroke's inner edge runs) under its stroke alone;
- a group with one child hands its opacity down to that child;
- a group of plain circles and ellipses of one colour becomes one path of
  them all, whose filled area is their union, with the group's fill-opacity;
- so does a group of unfilled paths stroked alike, with its stroke-opacity.
"""

import xml.etree.ElementTree as ET

from art.kit import f

NS = "http://www.w3.org/2000/svg"
SVG = "{%s}" % NS
SHAPES = {SVG + t for t in ("circle", "ellipse", "rect", "path", "line", "polyline", "polygon",
                            "text")}
# Subtrees that are never drawn where they stand.
UNDRAWN = {SVG + t for t in ("defs", "clipPath", "mask", "pattern", "linearGradient",
                             "radialGradient", "filter", "symbol", "marker")}
INHERITED = ("fill", "stroke", "stroke-width", "fill-opacity", "stroke-opacity")
ROOT_PAINT = {"fill": "#000000", "stroke": "none", "stroke-width": "1", "fill-opacity": "1",
              "stroke-opacity": "1"}

ET.register_namespace("", NS)


def _num(v, default=1.0):
    try:
        return float(v)
    except (TypeError, ValueError):
        return default


def _paints(value):
    return value not in (None, "none", "transparent")


def _opacity(el):
    return _num(el.get("opacity"), 1.0)


def _multiply(el, attr, by, inherited):
    el.set(attr, f(_num(el.get(attr, inherited[attr])) * by))


def _plain(colour):
    return _paints(colour) and not colour.startswith("url(")


def _split(el, paint, a):
    """For a faint rect with a plain fill and stroke: a fill-only copy of it inset
    to where the stroke's inner edge runs, to draw under its stroke alone. None for
    any other shape. Pixels that the join between the two only half covers let
    the backdrop through by about a quarter of the opacity squared: at an opacity
    of 0.3 or less that stays at rounding level."""
    if el.tag != SVG + "rect" or a > 0.3 or not (_plain(paint["fill"]) and _plain(paint["stroke"])):
        return None
    if el.get("stroke-dasharray") not in (None, "none"):
        return None
    half = _num(paint["stroke-width"]) / 2
    w, h = _num(el.get("width"), 0) - 2 * half, _num(el.get("height"), 0) - 2 * half
    if w <= 0 or h <= 0:
        return None
    rx = _num(el.get("rx"), 0)
    ry = _num(el.get("ry"), rx)
    inner = ET.Element(el.tag, {k: v for k, v in el.attrib.items() if not k.startswith("stroke")})
    inner.set("x", f(_num(el.get("x"), 0) + half))
    inner.set("y", f(_num(el.get("y"), 0) + half))
    inner.set("width", f(w))
    inner.set("height", f(h))
    inner.set("rx", f(max(0.0, rx - half)))
    inner.set("ry", f(max(0.0, ry - half)))
    del inner.attrib["opacity"]
    if el.get("stroke") is None:
        inner.set("stroke", "none")
    _multiply(inner, "fill-opacity", a, paint)
    del el.attrib["opacity"]
    el.set("fill", "none")
    _multiply(el, "stroke-opacity", a, paint)
    return inner


def _shape(el, paint):
    """Moves the shape's opacity onto its paint where that draws the same.

    Returns an element to draw just before this one, when it needs one."""
    a = _opacity(el)
    # A filter draws into a layer of its own anyway, and works on other
    # colour values than the paint: leave those as they are.
    if a == 1 or el.get("mask") or el.get("filter"):
        return
    fills = _paints(paint["fill"])
    strokes = _paints(paint["stroke"]) and _num(paint["stroke-width"]) > 0
    if fills and strokes:
        return _split(el, paint, a)
    del el.attrib["opacity"]
    if fills:
        _multiply(el, "fill-opacity", a, paint)
    elif strokes:
        _multiply(el, "stroke-opacity", a, paint)


def _round_path(el):
    """Path data for a plain circle or ellipse, always wound the same way; else None."""
    tag = el.tag[len(SVG):]
    plain = {"circle": {"cx", "cy", "r", "fill"}, "ellipse": {"cx", "cy", "rx", "ry", "fill"}}
    if tag not in plain or set(el.attrib) - plain[tag] - {"stroke"}:
        return None
    if el.get("stroke", "none") != "none":
        return None
    cx, cy = _num(el.get("cx"), 0), _num(el.get("cy"), 0)
    rx = _num(el.get("r" if tag == "circle" else "rx"), 0)
    ry = _num(el.get("r" if tag == "circle" else "ry"), 0)
    if rx <= 0 or ry <= 0:
        return None
    return "M%s,%s A%s,%s 0 1 1 %s,%s A%s,%s 0 1 1 %s,%s Z" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy))


def _merge_rounds(group, paint):
    """One path for a group made only of plain same-coloured circles and ellipses."""
    kids = list(group)
    if len(kids) < 2 or (group.text or "").strip() or _paints(paint["stroke"]):
        return False
    fills = {k.get("fill", paint["fill"]) for k in kids}
    if len(fills) != 1:
        return False
    fill = fills.pop()
    if not _paints(fill) or fill.startswith("url("):
        return False
    ds = [_round_path(k) for k in kids]
    if None in ds:
        return False
    for k in kids:
        group.remove(k)
    merged = ET.SubElement(group, SVG + "path", {"d": " ".join(ds), "fill": fill})
    merged.set("fill-opacity", f(_num(paint["fill-opacity"]) * _opacity(group)))
    del group.attrib["opacity"]
    return True


def _merge_strokes(group, paint):
    """One path for a group made only of unfilled paths stroked alike.

    A path's stroke covers the union of its subpaths' strokes, just as a layer
    of them all would."""
    kids = list(group)
    if len(kids) < 2 or (group.text or "").strip():
        return False
    looks = {tuple(sorted((k, v) for k, v in kid.attrib.items() if k != "d")) for kid in kids}
    if len(looks) != 1 or any(kid.tag != SVG + "path" or kid.get("d") is None for kid in kids):
        return False
    look = dict(looks.pop())
    if set(look) - {"fill", "stroke", "stroke-width", "stroke-linejoin", "stroke-linecap"}:
        return False
    if _paints(look.get("fill", paint["fill"])):
        return False
    for k in kids:
        group.remove(k)
    merged = ET.SubElement(group, SVG + "path", {"d": " ".join(k.get("d") for k in kids)})
    for k, v in look.items():
        merged.set(k, v)
    merged.set("stroke-opacity", f(_num(paint["stroke-opacity"]) * _opacity(group)))
    del group.attrib["opacity"]
    return True


def _group(el, paint):
    a = _opacity(el)
    if a == 1 or el.get("filter") or el.get("mask"):
        return
    kids = list(el)
    if len(kids) == 1 and not (el.text or "").strip():
        del el.attrib["opacity"]
        kids[0].set("opacity", f(_opacity(kids[0]) * a))
        return
    _merge_rounds(el, paint) or _merge_strokes(el, paint)


def _own_paint(el, inherited):
    paint = dict(inherited)
    paint.update((k, el.get(k)) for k in INHERITED if el.get(k) is not None)
    return paint


def _walk(el, paint):
    if el.tag == SVG + "g":
        _group(el, paint)
    for i, kid in reversed(list(enumerate(el))):
        if kid.tag in UNDRAWN:
            continue
        kid_paint = _own_paint(kid, paint)
        if kid.tag in SHAPES:
            under = _shape(kid, kid_paint)
            if under is not None:
                el.insert(i, under)
        _walk(kid, kid_paint)


def lean(svg):
    """The picture's SVG text, with the opacity layers it can do without taken out."""
    root = ET.fromstring(svg)
    _walk(root, _own_paint(root, ROOT_PAINT))
    return ET.tostring(root, encoding="unicode") + "\n"
