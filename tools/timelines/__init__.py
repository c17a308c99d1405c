"""The timelines of Monster Arena's clips, one module per screen (used by tools/gen-timelines).

`root.py` lays out the game root's sections and asks each screen's module for
the spans that stand in its section; every module may also write the clip
classes of its own screen through `clips()`.
"""
