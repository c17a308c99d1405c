"""A battle section's layout (the same in all eleven), and the coin clips."""
import math

from .common import CELL, BOARD_X, BOARD_Y, PANEL_Y, PANEL_HIDDEN, key, span, ease, write

END_PANEL_REST = 12     # the frame on which the end panel stands once it has risen
PLATE_Y = (60, 270)     # the tops of the two players' status plates


def spans(arena, a, b):
    out = [span(a, b, "battle_backdrop", picture="battle_bg"),
           span(a, b, "status_plate_a", picture="status_plate1", keys=[key(a, 420, 60)]),
           span(a, b, "status_plate_b", picture="status_plate2", keys=[key(a, 420, 270)])]
    for name, y, color in (("status_a", 60, "#ffffff"), ("status_b", 270, "#ffffff")):
        out.append(span(a, b, name, keys=[key(a, 840, y)],
                        text={"size": 96, "color": color, "bold": True, "align": 0,
                              "w": 160, "h": 180, "value": "0"}))
    for n in range(1, 197):
        row, col = (n - 1) // 14, (n - 1) % 14
        x, y = BOARD_X + (col - 3) * CELL, BOARD_Y + (row - 3) * CELL
        if 3 <= row <= 10 and 3 <= col <= 10:
            # Made straight on the empty code: no summon starts, no slot is marked.
            out.append(span(a, b, "area%d" % n, keys=[key(a, x, y)], **{"class": "area_99", "start": 100, "stopped": True}))
        else:
            out.append(span(a, b, "area%d" % n, keys=[key(a, x, y)], empty=True))
    out.append(span(a, b, "insert_team1", keys=[key(a, 0, PANEL_Y)], **{"class": "Insert_team1"}))
    out.append(span(a, b, "insert_team2", keys=[key(a, 0, PANEL_Y)], **{"class": "Insert_team2"}))
    # The end panel waits below the stage until the match is decided.
    out.append(span(a, b, "insert_team3", keys=[key(a, 0, PANEL_Y)], **{"class": "Insert_team3", "stopped": True}))
    out += results(a)
    out.append(span(a + 14, a + 14, "", **{"class": "coinb_261"}))
    out.append(span(a + 15, a + 15, "", **{"class": "coinb2_264"}))
    return out


def results(a):
    """The three result animations at the card's place, from the outcome frame
    to the end frame: a banner that says who won, and a golden frame round
    the winner's count (both counts after a draw)."""
    out = []
    for first, last, picture, plates in ((20, 39, "result_win1", (0,)), (40, 59, "result_win2", (1,)),
                                         (60, 80, "result_draw", (0, 1))):
        f0, f1 = a + first - 1, a + last - 1
        ks = []
        for i, s in enumerate((0.2, 0.55, 0.85, 1.08, 1.14, 1.06, 0.98, 1.0)):
            ks.append(key(f0 + i, 210 - 200 * s, 250 - 230 * s, s, s, min(1.0, 0.3 + i / 3)))
        out.append(span(f0, f1, "result_banner", picture=picture, keys=ks, nohit=True))
        for plate in plates:
            gk = [key(f0 + i, 400, PLATE_Y[plate] - 10, 1, 1, min(1.0, i / 6)) for i in range(7)]
            for j in range(7, f1 - f0 + 1, 4):  # a slow shimmer while the result stands
                gk.append(key(f0 + j, 400, PLATE_Y[plate] - 10, 1, 1, 0.75 + 0.25 * math.cos(j * 0.6)))
            out.append(span(f0, f1, "result_glow%d" % (plate + 1), picture="result_glow", keys=gk, nohit=True))
    return out


def end_panel():
    """The end panel rises from below over frames 2 to 12 and holds the
    restart button in its part insert_team3b."""
    ks = [key(1, 0, PANEL_HIDDEN)]
    for f in range(2, END_PANEL_REST + 1):
        ks.append(key(f, 0, PANEL_HIDDEN * (1 - ease((f - 2) / (END_PANEL_REST - 2)))))
    write("Insert_team3", END_PANEL_REST, [
        span(1, END_PANEL_REST, "backdrop", picture="end_panel", keys=ks),
        span(1, END_PANEL_REST, "insert_team3b", keys=ks, **{"class": "Insert_team3b"}),
    ])
    write("Insert_team3b", 1, [span(1, 1, "restart", picture="btn_restart", keys=[key(1, 280, 170)])])


def clips():
    coin("coinb_261", 1)
    coin("coinb2_264", 2)
    end_panel()


def coin(cls, own):
    """A tossed coin: it spins and falls for 60 frames and lands on its player's
    face, the banner says who begins, and both fade away as his panel opens
    (frame 84), leaving the board free. The coin never takes a tap."""
    other = 2 if own == 1 else 1
    cx, cy = 540, 980
    spin = 60
    # Half turns that slow down; the last one ends on the clip's own face.
    lengths, total, L = [], 0, 3.0
    while total < spin:
        n = max(2, int(round(L)))
        lengths.append(n)
        total += n
        L *= 1.12
    lengths[-1] -= total - spin
    if lengths[-1] < 2:
        lengths[-2] += lengths.pop()
    face = own if len(lengths) % 2 == 0 else other
    frames = []  # (picture, x scale, height above the board)
    f = 1
    for n in lengths:
        nxt = other if face == own else own
        for j in range(n):
            t = (j + 1) / n
            c = math.cos(math.pi * t)
            pic = "coin_face%d" % (face if c >= 0 else nxt)
            sx = abs(c)
            if sx < 0.15:
                pic, sx = "coin_edge", 1.0
            progress = (f - 1) / (spin - 1)
            frames.append((pic, sx, 520 * math.sin(math.pi * progress) * (1 - 0.4 * progress)))
            f += 1
        face = nxt
    spans = []
    start = 1
    for i in range(1, len(frames) + 1):
        if i == len(frames) or frames[i][0] != frames[start - 1][0]:
            ks = []
            for fr in range(start, i + 1):
                _, sx, h = frames[fr - 1]
                s = 0.8 + 0.5 * (h / 520)
                ks.append(key(fr, cx - 180 * s * sx, cy - h - 180 * s, s * sx, s))
            spans.append(span(start, i, "coin", picture=frames[start - 1][0], keys=ks, nohit=True))
            start = i + 1
    # Landed: a little bounce, then the result stays until the panel opens.
    ks = [key(spin + 1 + j, cx - 180 * s, cy - 180 * s, s, s) for j, s in enumerate((0.86, 0.9, 0.84, 0.8))]
    ks += [key(84 + j, cx - 180 * 0.8, cy - 180 * 0.8, 0.8, 0.8, 1 - j / 5) for j in range(6)]
    spans.append(span(spin + 1, 89, "coin", picture="coin_face%d" % own, keys=ks, nohit=True))
    bk = [key(spin + 1 + j, 90, 1160 + 40 * (1 - ease(j / 5)), 1, 1, ease(j / 5)) for j in range(6)]
    bk += [key(84 + j, 90, 1160, 1, 1, 1 - j / 5) for j in range(6)]
    spans.append(span(spin + 1, 89, "banner", picture="coin_banner%d" % own, keys=bk, nohit=True))
    write(cls, 89, spans)
