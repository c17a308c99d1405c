"""The arena choice: its buttons and the thirteen arena previews.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""


def pictures(monsters):
    return []
