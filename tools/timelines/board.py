"""Board cells: a cell's frame is its cell code."""
from .common import key, span, write


def board_cell():
    spans = [span(100, 100, "tile", picture="cell_empty"),
             span(99, 99, "tile", picture="cell_held1"),
             span(199, 199, "tile", picture="cell_held2"),
             span(98, 98, "tile", picture="cell_beaten1"),
             span(198, 198, "tile", picture="cell_beaten2")]
    for n in range(1, 52):
        for code, tile in ((n, "cell_monster1"), (100 + n, "cell_monster2")):
            spans.append(span(code, code, "tile", picture=tile))
            spans.append(span(code, code, "monster_%d" % n, picture="monster_%d" % n, keys=[key(code, 10, 10)]))
    write("area_99", 199, spans)


def clips():
    board_cell()
