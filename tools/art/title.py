"""The title screens: the menu, the credits page and the how-to pages.

`pictures(monsters)` returns (file name, width, height, svg text) for every
picture of this screen; tools/gen-art writes and checks them.
"""


def pictures(monsters):
    return []
