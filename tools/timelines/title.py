"""The "title" section: the menu, the credits page and the how-to pages."""
from .common import span, scaled_about


def spans(a, b):
    return [span(a, b, "title_backdrop", picture="title_bg"),
            span(a, b, "title_logo", picture="logo", keys=[scaled_about(a, 540, 330, 900, 400, 0.9)])]


def clips():
    """The title screens' own clip classes."""
