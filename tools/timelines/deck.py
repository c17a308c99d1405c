"""The "deck" section: the squad screen and its library panel."""
from .common import key, span


def spans(a, b):
    return [span(a, b, "deck_backdrop", picture="deck_bg"),
            span(a, b, "bibliothek", picture="bibliothek", keys=[key(a, 244.55, 681.35)])]


def clips():
    """The squad screen's own clip classes."""
