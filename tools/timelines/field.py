"""The "field" section: the arena choice."""
from .common import span


def spans(a, b):
    return [span(a, b, "field_backdrop", picture="title_bg")]


def clips():
    """The arena choice's own clip classes."""
