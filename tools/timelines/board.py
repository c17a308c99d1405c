"""Board cells: a cell's frame is its cell code."""
from .common import span, write
from .summon import class_name


def board_cell():
    spans = [span(100, 100, "tile", picture="cell_empty"),
             span(99, 99, "tile", picture="cell_held1"),
             span(199, 199, "tile", picture="cell_held2"),
             span(98, 98, "tile", picture="cell_beaten1"),
             span(198, 198, "tile", picture="cell_beaten2")]
    for n in range(1, 52):
        for code, tile in ((n, "cell_monster1"), (100 + n, "cell_monster2")):
            spans.append(span(code, code, "tile", picture=tile))
            # The monster itself stands in its summon animation, which starts
            # anew each time the cell arrives at the code.
            spans.append(span(code, code, "summon", nohit=True,
                              **{"class": class_name(n, 1 if code < 100 else 2)}))
    write("area_99", 199, spans)


def clips():
    board_cell()
