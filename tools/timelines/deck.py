"""The "deck" section: the squad screen, its library strip and squad panels, the
ready dialog, the backdrop and the enlarged cards.

Layout of the screen (stage units): the shown card at the top left (68, 52),
budgets, the remove button and a hint at the top right; the library window in
the middle (x 244 to 844, y 680 to 1600) with each player's add and random
buttons beside it on his side; the two squad panels along the bottom.
"""
from .common import key, span, ease, write

STRIP_W, STRIP_H = 600, 3400
THUMB, THUMB_PITCH = 195, 200
WINDOW = (244, 680, 600, 920)        # x, y, w, h of the library window
SQUAD_SCALE = 1.2                    # squad panels: slots of 100 shown at 120
READY_Y = 3170                       # where the ready dialog is put, below the screen
READY_STOP_Y = 640                   # where its plate stands at its stops
ZOOM_W, ZOOM_H = 948, 1500
SCROLL_W, SCROLL_H = 1405, 2440


def thumb_place(n):
    i = n - 1
    return 2.5 + (i % 3) * THUMB_PITCH, 5 + (i // 3) * THUMB_PITCH


def spans(a, b):
    wx, wy, ww, wh = WINDOW
    out = [span(a, b, "deck_backdrop", picture="deck_bg"),
           span(a, b, "deck_well", picture="deck_well", keys=[key(a, wx - 12, wy - 12)], nohit=True),
           span(a, b, "deck_window", mask=[wx, wy, ww, wh], **{"class": "deck_window"}),
           span(a, b, "deck_hint", picture="deck_hint", keys=[key(a, 400, 460)], nohit=True),
           span(a, b, "btn_remove", picture="deck_remove", keys=[key(a, 400, 270)])]
    for p, side_x in ((1, 14), (2, 850)):
        out += [span(a, b, "btn_add%d" % p, picture="deck_add%d" % p, keys=[key(a, side_x, 700)]),
                span(a, b, "random_%s" % "ab"[p - 1], picture="deck_random%d" % p,
                     keys=[key(a, side_x, 940)]),
                span(a, b, "squad%d" % p, keys=[key(a, 540 * (p - 1) + 0.5, 1602, SQUAD_SCALE, SQUAD_SCALE)],
                     **{"class": "deck_squad%d" % p})]
        plate_x = 400 + 340 * (p - 1)
        out += [span(a, b, "deck_budget_plate%d" % p, picture="deck_budget%d" % p,
                     keys=[key(a, plate_x, 40)], nohit=True),
                span(a, b, "budget%d" % p, keys=[key(a, plate_x + 60, 118)], nohit=True,
                     text={"size": 76, "color": "#ffffff", "w": 190, "h": 92, "value": "25"})]
    return out


def library_strip():
    s = [span(1, 1, "strip", picture="deck_strip")]
    for n in range(1, 52):
        x, y = thumb_place(n)
        s.append(span(1, 1, "monster_%d" % n, keys=[key(1, x, y, THUMB / 100, THUMB / 100)],
                      **{"class": "Monster_%d" % n}))
    write("deck_strip", 1, s)
    # The window through which the strip is seen: only its inside is drawn and
    # takes taps, however far the strip is dragged.
    write("deck_window", 1, [span(1, 1, "bibliothek", keys=[key(1, 244.55, 681.35)], **{"class": "deck_strip"})])


def squad_panels():
    for p, letter in ((1, "A"), (2, "B")):
        s = [span(1, 1, "panel", picture="deck_squad%d" % p)]
        for k in range(1, 9):
            x, y = 10 + 110 * ((k - 1) % 4), 50 + 108 * ((k - 1) // 4)
            s.append(span(1, 1, "squadfield%s%d" % (letter, k), keys=[key(1, x, y)],
                          **{"class": "squadfield_89", "start": 100, "stopped": True}))
        write("deck_squad%d" % p, 1, s)


def _plate_keys():
    """The ready plate's motion: up to its stop over frames 1 to 7, there until 21
    (fading after start), and back down after back (23 to 29) or a withdrawal (30 to 36)."""
    top = READY_STOP_Y - READY_Y
    ks = [key(f, 0, top * ease((f - 1) / 6)) for f in range(1, 8)]
    ks += [key(15, 0, top), key(16, 0, top)]
    ks += [key(f, 0, top, a=1 - (f - 16) / 6) for f in range(17, 23)]
    ks += [key(f, 0, top * (1 - ease((f - 23) / 6))) for f in range(23, 30)]
    ks += [key(f, 0, top * (1 - ease((f - 30) / 6))) for f in range(30, 37)]
    return ks


def ready_dialog():
    top = READY_STOP_Y - READY_Y
    plate = _plate_keys()
    c_keys = [dict(k, x=k["x"] + 185, y=k["y"] + 300) for k in plate if k["f"] <= 7]
    b_keys = [key(8, 0, top + 300, a=0), key(15, 0, top + 300)]
    write("Ready", 36, [
        span(1, 36, "plate", picture="ready_plate", keys=plate),
        span(1, 7, "readyc", keys=c_keys, **{"class": "Readyc"}),
        span(8, 15, "readyb", keys=b_keys, **{"class": "Readyb"}),
    ])
    write("Readyc", 1, [span(1, 1, "bereit", picture="ready_bereit")])
    write("Readyb", 1, [span(1, 1, "ready_start", picture="ready_start", keys=[key(1, 60, 0)]),
                        span(1, 1, "ready_back", picture="ready_back", keys=[key(1, 490, 0)])])


def _grow(f, t, w, h):
    """A key that shows a w by h picture at t of its full size, grown about its centre."""
    s = 0.3 + 0.7 * t
    return key(f, w * (1 - s) / 2, h * (1 - s) / 2, s, s, a=t)


def enlarged_view():
    # Frame 1 rests unseen; 2 to 8 open, 9 to 15 close.
    def keys(w, h):
        ks = [_grow(1, 0, w, h)]
        ks += [_grow(f, ease((f - 2) / 6), w, h) for f in range(2, 9)]
        ks += [_grow(f, 1 - ease((f - 9) / 6), w, h) for f in range(9, 16)]
        return ks
    fade = [key(1, a=0)] + [key(f, a=ease((f - 2) / 6)) for f in range(2, 9)]
    fade += [key(f, a=1 - ease((f - 9) / 6)) for f in range(9, 16)]
    write("Scrollplate", 15, [span(1, 15, "shade", picture="scrollplate", keys=fade)])
    for n in range(1, 52):
        write("Zoom_%d" % n, 15, [span(1, 15, "card", picture="zoom_%d" % n, keys=keys(ZOOM_W, ZOOM_H))])


def clips():
    """The squad screen's own clip classes."""
    library_strip()
    squad_panels()
    ready_dialog()
    enlarged_view()
