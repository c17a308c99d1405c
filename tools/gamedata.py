"""The game's fixed data, read once for every generator: the monster catalogue
(tools/catalogue.json) and the arena shapes (tools/arenas.json).

Both loaders check the data and raise DataError with every problem found, so
a generator never writes pictures or tables from a broken catalogue.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, "catalogue.json")
ARENAS = os.path.join(HERE, "arenas.json")

MONSTERS = 51
SHAPED_ARENAS = 10   # arena 11 has no fixed shape: it counts the cells it still has in play
MAX_CLAIMS = 6


class DataError(Exception):
    def __init__(self, path, problems):
        super().__init__("\n".join("%s: %s" % (os.path.basename(path), p) for p in problems))
        self.problems = problems


def board_cell(row, column):
    """The grid cell number of a board cell (14 by 14 grid, board in rows and columns 3 to 10)."""
    return 46 + 14 * row + column


BOARD = [board_cell(r, c) for r in range(8) for c in range(8)]


def offset_steps(off):
    """(dx, dy) of a claim offset 14 * dy + dx with dx, dy within -3 .. 3."""
    dy = round(off / 14)
    return off - 14 * dy, dy


def _read(path):
    with open(path, encoding="utf-8") as fh:
        return json.load(fh)


def load_monsters(path=CATALOGUE):
    """The 51 monsters in number order, each a dict of number, name, cost and pattern."""
    monsters = sorted(_read(path)["monsters"], key=lambda m: m["number"])
    problems = []
    if [m["number"] for m in monsters] != list(range(1, MONSTERS + 1)):
        problems.append("monster numbers are not 1..%d" % MONSTERS)
    names = [m["name"] for m in monsters]
    for m in monsters:
        n, pattern = m["number"], m["pattern"]
        if not m["name"]:
            problems.append("monster %d has no name" % n)
        elif names.count(m["name"]) > 1:
            problems.append("monster %d: name %r is used twice" % (n, m["name"]))
        if any(ch in m["name"] for ch in '"\\'):
            problems.append("monster %d: name %r holds a quote or backslash" % (n, m["name"]))
        if m["cost"] != len(pattern):
            problems.append("monster %d: cost %d but %d targets" % (n, m["cost"], len(pattern)))
        if len(pattern) > MAX_CLAIMS:
            problems.append("monster %d: more than %d targets" % (n, MAX_CLAIMS))
        if len(set(pattern)) != len(pattern):
            problems.append("monster %d: a target occurs twice" % n)
        for off in pattern:
            dx, dy = offset_steps(off)
            if not (-3 <= dx <= 3 and -3 <= dy <= 3) or off == 0:
                problems.append("monster %d: offset %d is off the 7x7 grid" % (n, off))
    if problems:
        raise DataError(path, problems)
    return monsters


def load_arenas(path=ARENAS):
    """Arenas 1 to 10 in order, each a dict of number and counted (its board cells in board order).

    Each arena states its shape twice, as row strings and as the list of
    left-out cells, plus the number of counted cells: all three must agree.
    """
    arenas = sorted(_read(path)["arenas"], key=lambda a: a["number"])
    problems = []
    if [a["number"] for a in arenas] != list(range(1, SHAPED_ARENAS + 1)):
        problems.append("arena numbers are not 1..%d" % SHAPED_ARENAS)
    result = []
    for a in arenas:
        n, rows = a["number"], a["rows"]
        if len(rows) != 8 or any(len(r) != 8 or set(r) - set("X.") for r in rows):
            problems.append("arena %d: rows are not 8 strings of 8 X or ." % n)
            continue
        by_rows = [board_cell(r, c) for r in range(8) for c in range(8) if rows[r][c] == "X"]
        left_out = set(a["left_out"])
        if len(left_out) != len(a["left_out"]) or left_out - set(BOARD):
            problems.append("arena %d: left_out repeats a cell or names one off the board" % n)
        by_list = [cell for cell in BOARD if cell not in left_out]
        if by_rows != by_list:
            only_rows = sorted(set(by_list) - set(by_rows))
            only_list = sorted(set(by_rows) - set(by_list))
            problems.append("arena %d: rows and left_out disagree: left out only by the rows %s, "
                            "only by the list %s" % (n, only_rows, only_list))
        if a["cells"] != len(by_rows):
            problems.append("arena %d: says %d cells, rows count %d" % (n, a["cells"], len(by_rows)))
        result.append({"number": n, "counted": by_rows})
    if problems:
        raise DataError(path, problems)
    return result
