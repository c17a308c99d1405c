"""The end of a match: summon animations' pictures, arena marks, result banners and the end panel.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""


def pictures(monsters):
    return []
