"""Squad slots, the battle squad panels and their pickers."""
from .common import PANEL_HIDDEN, key, span, ease, write


def squad_slot():
    spans = []
    for n in range(1, 52):
        spans.append(span(n, n, "slot", picture="slot_bg"))
        spans.append(span(n, n, "monster_%d" % n, keys=[key(n, 15, 15, 0.7, 0.7)], **{"class": "Monster_%d" % n}))
    spans.append(span(100, 100, "slot", picture="slot_empty"))
    write("squadfield_89", 100, spans)


def panels():
    frames = 16
    ks = [key(1, 0, PANEL_HIDDEN)]
    for f in range(2, 9):  # opening: frames 2 to 8
        ks.append(key(f, 0, PANEL_HIDDEN * (1 - ease((f - 2) / 6))))
    for f in range(9, frames + 1):  # closing: frames 9 to 16
        ks.append(key(f, 0, PANEL_HIDDEN * ease((f - 9) / (frames - 9))))
    # The picker is drawn 1.4 times larger than its own units, so that a slot
    # of 100 by 100 is a finger-sized 140 on the screen.
    zoom = 1.4
    picker_keys = [dict(k, sx=zoom, sy=zoom) for k in ks]
    for player, letter, picker_cls in ((1, "A", "insert_team1b_96"), (2, "B", "insert_team2b_98")):
        write("Insert_team%d" % player, frames, [
            span(1, frames, "backdrop", picture="panel_team%d" % player, keys=ks),
            span(1, frames, "insert_team%db" % player, keys=picker_keys, **{"class": picker_cls}),
        ])
        slots = []
        for k in range(1, 9):
            i, r = (k - 1) % 4, (k - 1) // 4
            slots.append(span(1, 1, "squadfield%s%d" % (letter, k),
                              keys=[key(1, (60 + 250 * i) / zoom, (100 + 190 * r) / zoom)],
                              **{"class": "squadfield_89", "start": 100, "stopped": True}))
        write(picker_cls, 1, slots)


def clips():
    squad_slot()
    panels()
