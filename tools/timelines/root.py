"""The game root: its sections in order, and the spans each screen puts on them.

A span's place in the list is its drawing order among the root's timeline
pieces: later spans are drawn above earlier ones.
"""
from .common import write
from . import opening, title, field, deck, battle

SECTIONS = [("opening", 1, 65), ("title", 66, 90), ("field", 156, 1), ("deck", 157, 1)] + [
    ("game" if k == 1 else "game%d" % k, 158 + 80 * (k - 1), 80) for k in range(1, 12)]


def section(name):
    """(first overall frame, last overall frame) of a section of the root."""
    for n, start, frames in SECTIONS:
        if n == name:
            return start, start + frames - 1
    raise KeyError(name)


def root():
    sections = [{"name": n, "start": s, "frames": f} for n, s, f in SECTIONS]
    spans = []
    spans += opening.spans(*section("opening"))
    spans += title.spans(*section("title"))
    spans += field.spans(*section("field"))
    spans += deck.spans(*section("deck"))
    for k in range(1, 12):
        spans += battle.spans(k, *section("game" if k == 1 else "game%d" % k))
    write("GameRoot", SECTIONS[-1][1] + SECTIONS[-1][2] - 1, spans, sections)
