"""Shared helpers and layout constants of the timeline generators."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "timelines")

STAGE_W, STAGE_H = 1080, 1920
CELL = 120                      # board cell size in stage units
BOARD_X, BOARD_Y = 60, 500      # top left of the 8 by 8 board
PANEL_Y = 1460                  # top of an open squad panel
PANEL_HIDDEN = 480              # how far below its place a closed panel waits


def key(f, x=0.0, y=0.0, sx=1.0, sy=1.0, a=1.0):
    k = {"f": f, "x": round(x, 2), "y": round(y, 2)}
    if sx != 1.0 or sy != 1.0:
        k["sx"], k["sy"] = round(sx, 4), round(sy, 4)
    if a != 1.0:
        k["a"] = round(a, 3)
    return k


def span(frm, to, name="", **kw):
    """A piece standing on frames frm to to. Extra fields go into the span as
    they are: picture=, cls via **{"class": ...}, hit=[x, y, w, h], and
    mask=[x, y, w, h] (in the piece's own units: outside it neither the piece
    nor its children are drawn or tapped)."""
    s = {"from": frm, "to": to}
    if name:
        s["name"] = name
    keys = kw.pop("keys", None)
    s.update(kw)
    s["keys"] = keys or [key(frm)]
    return s


def ease(t):
    return t * t * (3 - 2 * t)


def compact(s):
    """A span that stands still on one key from its first frame carries that
    key's fields itself: a third fewer values for the game to read."""
    keys = s.get("keys", [])
    if len(keys) != 1 or keys[0].get("f", s["from"]) != s["from"]:
        return s
    out = {k: v for k, v in s.items() if k != "keys"}
    out.update({k: v for k, v in keys[0].items() if k != "f"})
    return out


def write(cls, frames, spans, sections=None):
    tl = {"class": cls, "frames": frames, "spans": [compact(s) for s in spans]}
    if sections:
        tl["sections"] = sections
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, cls + ".json"), "w") as f:
        json.dump(tl, f, separators=(",", ":"))


def scaled_about(f, cx, cy, w, h, s, a=1.0):
    """A key that shows a w by h picture scaled by s around the point (cx, cy)."""
    return key(f, cx - w * s / 2, cy - h * s / 2, s, s, a)


def text(value="", size=48, color="#ffffff", w=200, h=60, align=0, bold=True,
         wrap=False, line_height=0, valign=0):
    """The text field of a span: text=text(...). align is -1 left, 0 centre,
    1 right for each line; valign -1 top, 0 middle, 1 bottom for the block of
    lines in the box. A wrapped text breaks into lines that fit w and grows
    below h to hold them; line_height (stage units, 0 for the font's own) sets
    the distance from line to line. value may hold newlines."""
    t = {"size": size, "color": color, "bold": bold, "align": align, "w": w, "h": h, "value": value}
    if valign:
        t["valign"] = valign
    if wrap:
        t["wrap"] = True
    if line_height:
        t["lineHeight"] = line_height
    return t
