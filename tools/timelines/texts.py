"""The words of the title screens: the how-to guide and the credits page."""

HOWTO = [
    ("The arenas",
     "Every match is played on a board of 8 by 8 cells in one of eleven arenas. "
     "Each arena counts its own cells: the bright cells on its map. Only counted "
     "cells score. Pick an arena, or the question mark for a random one, then confirm."),
    ("Squads and budgets",
     "Each player builds a squad of eight from the 51 monsters of the library and "
     "has 25 points to pay for them. Tap a monster to see its card, then tap your "
     "Add button. A monster costs one point for every cell its pattern claims."),
    ("Take-overs",
     "A monster fights in one squad only. You may still add a monster that your "
     "opponent holds: you pay its cost, it leaves his squad with a gap, and he gets "
     "its cost back. Remove takes the shown monster out of its squad."),
    ("Random squads",
     "The Random button fills your whole squad with eight monsters drawn at random "
     "from those your opponent does not hold, within your 25 points. Tap it again "
     "for a new draw. When both squads are full, start the battle."),
    ("The coin",
     "A coin toss decides who begins. His squad panel opens at the bottom of the "
     "screen. After each placement it closes and the other player's panel opens, "
     "until both players have placed all eight monsters."),
    ("Choosing and placing",
     "On your turn tap a monster in your panel: its card appears. Then tap a board "
     "cell that is empty or held by either player. A cell with a monster on it "
     "cannot be taken. Each monster is placed once."),
    ("Claims and patterns",
     "A placed monster claims the cells of its pattern around it, shown as a small "
     "grid on its card. Each claimed cell that is empty or held by your opponent "
     "becomes yours. Monsters on the board are never claimed."),
    ("Held cells",
     "Held cells show their player's colour. Your opponent can claim them back with "
     "his own patterns, or place a monster right on one and keep that cell for good. "
     "Guard your best cells with monsters."),
    ("Counting",
     "After every placement the arena counts each player's monsters and held cells "
     "inside its shape. After the sixteenth, more cells wins; equal is a draw. In "
     "arena 11 one random cell vanishes at every count."),
]

CREDITS = [
    ("heading", "Monster Arena"),
    ("body", "A hot-seat battle for two on one phone: choose an arena, build your "
             "squads of eight, toss the coin and claim the board cell by cell."),
    ("heading", "Made by"),
    ("body", "The Monster Arena team: game design and rules, the 51 monsters and "
             "their claim patterns, the arenas, the art, the music and sounds, and "
             "the programming."),
    ("heading", "Built with"),
    ("body", "SDL2, SDL2_mixer and SDL2_ttf for the window, sound and text; librsvg "
             "and cairo for the artwork; nlohmann-json for the content; the DejaVu "
             "fonts for every word."),
    ("heading", "Thank you"),
    ("body", "To everyone who tried the early arenas and told us which monsters "
             "were too strong. Have a good match!"),
    ("heading", "More from the team"),
]
