"""The squad screen: library strip, squad panels, buttons, ready dialog, backdrop and enlarged cards.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""


def pictures(monsters):
    return []
