"""Summon animations: one clip class per monster and player, all generated
from the monster's picture and its claim pattern with a few shared motions.

Every summon runs 82 frames: the monster arrives over frames 2 to 29, a burst
at 30 flashes on the cells of its pattern (the code hides the flashes of the
cells it could not take), and 36 to 82 is an idle loop (82 goes back to 36).
A summon lives in a board cell of 120 by 120 units; the monster's picture is
100 by 100 and rests at (10, 10).
"""
import math

import gamedata
from .common import CELL, key, span, ease, write

FRAMES = 82
CX, CY, HALF = 60, 60, 50          # the cell's centre and half the picture
IDLE_FROM, IDLE_TO = 36, 82
BURST_AT, BURST_TO = 30, 35

# Monsters without a class name of their own get the plain generic summon.
CLASSLESS = {22, 42, 44, 47}


def class_name(monster, player):
    """The summon class of a monster for a player."""
    if monster in CLASSLESS or (monster == 10 and player == 2):
        return "summon%d%s_generic" % (monster, "" if player == 1 else "c")
    if player == 1:
        return "summon%d_%d" % (monster, 98 + 2 * monster)
    return "summon%dc_%d" % (monster, 202 + monster)


def pose(f, sx=1.0, sy=1.0, dx=0.0, dy=0.0, a=1.0, bottom=False):
    """A key showing the monster scaled about its centre (or standing on its
    bottom edge), moved by (dx, dy)."""
    y = (CY + HALF - 2 * HALF * sy) if bottom else (CY - HALF * sy)
    return key(f, CX - HALF * sx + dx, y + dy, sx, sy, a)


# ---- arrivals: frames 1 to 29 -------------------------------------------

def arrive_drop(f):
    """Falls from above, lands with a squash and springs back."""
    if f <= 1:
        return pose(f, dy=-320, a=0.0)
    if f <= 14:
        t = (f - 2) / 12
        return pose(f, dy=-320 * (1 - t * t))
    squash = {15: (1.3, 0.7), 16: (1.22, 0.8), 17: (0.9, 1.12), 18: (0.95, 1.06), 19: (1.03, 0.97)}
    sx, sy = squash.get(f, (1.0, 1.0))
    return pose(f, sx, sy, bottom=True)


def arrive_rise(f):
    """Grows out of the summoning ring, a little too far, then settles."""
    if f <= 1:
        return pose(f, 0.05, 0.05, a=0.0)
    t = min(1.0, (f - 2) / 16)
    s = 1.18 * ease(t) if f <= 18 else 1.18 - 0.18 * ease(min(1.0, (f - 18) / 6))
    return pose(f, max(0.05, s), max(0.05, s), a=min(1.0, t * 2.5))


def arrive_flip(f):
    """Spins in like a tossed coin, slowing down until it faces the player."""
    if f <= 1:
        return pose(f, 0.05, 0.4, a=0.0)
    t = min(1.0, (f - 2) / 22)
    turn = abs(math.cos(math.pi * 3 * ease(t)))
    s = 0.4 + 0.6 * ease(t)
    return pose(f, max(0.08, s * turn), s, dy=-40 * math.sin(math.pi * t), a=min(1.0, t * 4))


def arrive_pop(f):
    """Bursts up out of the cell in a hop and lands on its spot."""
    if f <= 1:
        return pose(f, 0.3, 0.3, a=0.0)
    t = min(1.0, (f - 2) / 18)
    s = 0.3 + 0.7 * ease(min(1.0, t * 1.6))
    hop = -140 * 4 * t * (1 - t)
    sq = 1.0 if f < 20 or f > 23 else (1.15, 1.08, 0.96, 1.0)[f - 20]
    return pose(f, s * sq, s / sq, dy=hop, a=min(1.0, t * 3))


def arrive_plain(f):
    """The generic summon: a soft fade and grow."""
    if f <= 1:
        return pose(f, 0.7, 0.7, a=0.0)
    t = ease(min(1.0, (f - 2) / 14))
    s = 0.7 + 0.3 * t
    return pose(f, s, s, a=t)


# ---- idle loops: frames 36 to 82, seamless into 36 -------------------------

def phase(f):
    # Arriving at frame 82 jumps straight back to 36, so the loop shows the
    # 46 frames 36 to 81 and frame 82 looks like 36.
    return 2 * math.pi * (f - IDLE_FROM) / (IDLE_TO - IDLE_FROM)


def idle_bob(f):
    return pose(f, dy=-7 * math.sin(phase(f)))


def idle_breathe(f):
    # Never above its own size, so the idle loop needs no larger raster.
    w = 0.045 * (1 + math.sin(phase(f))) / 2
    return pose(f, 1 - w, 0.955 + w, bottom=True)


def idle_sway(f):
    return pose(f, dx=6 * math.sin(phase(f)), dy=-3 * abs(math.sin(phase(f))))


ARRIVALS = [arrive_drop, arrive_rise, arrive_flip, arrive_pop]
IDLES = [idle_bob, idle_breathe, idle_sway]


def monster_keys(arrive, idle):
    keys = [arrive(f) for f in range(1, BURST_AT)]
    # The claim: a proud swell that settles back before the count.
    for f, s in zip(range(BURST_AT, IDLE_FROM), (1.16, 1.12, 1.07, 1.03, 1.01, 1.0)):
        keys.append(pose(f, s, s, bottom=True))
    keys += [idle(f) for f in range(IDLE_FROM, IDLE_TO + 1)]
    return keys


def summon(monster, player, pattern):
    generic = class_name(monster, player).endswith("_generic")
    arrive = arrive_plain if generic else ARRIVALS[monster % len(ARRIVALS)]
    idle = idle_breathe if generic else IDLES[monster % len(IDLES)]
    spans = []
    # The summoning ring under the monster while it arrives.
    ring = []
    for f in range(2, BURST_AT):
        t = (f - 2) / (BURST_AT - 3)
        s = 0.3 + 0.8 * ease(min(1.0, t * 1.8))
        ring.append(key(f, CX - 60 * s, CY - 60 * s, s, s, min(1.0, 3 * t) * (1 - ease(t) * 0.9)))
    spans.append(span(2, BURST_AT - 1, "ring", picture="summon_circle%d" % player, keys=ring, nohit=True))
    spans.append(span(1, FRAMES, "monster", picture="monster_%d" % monster,
                      keys=monster_keys(arrive, idle), nohit=True))
    # One flash per claimed cell, in the order of the pattern: claim_1, claim_2, ...
    for k, off in enumerate(pattern, 1):
        dx, dy = gamedata.offset_steps(off)
        bx, by = CX + dx * CELL, CY + dy * CELL
        flash = []
        for f in range(BURST_AT, BURST_TO + 1):
            t = (f - BURST_AT) / (BURST_TO - BURST_AT)
            s = 0.55 + 0.7 * ease(t)
            flash.append(key(f, bx - 60 * s, by - 60 * s, s, s, 1 - t * t))
        spans.append(span(BURST_AT, BURST_TO, "claim_%d" % k, picture="claim_burst%d" % player,
                          keys=flash, nohit=True))
    write(class_name(monster, player), FRAMES, spans)


def clips():
    for m in gamedata.load_monsters():
        for player in (1, 2):
            summon(m["number"], player, m["pattern"])
