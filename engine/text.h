// Text layout: fonts found through fontconfig and opened with SDL2_ttf, and the
// breaking of a text into lines that fit its box, measured in stage units.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct TextStyle;

// The lines of a text as the player sees them, and the room they take.
struct TextLayout {
    std::vector<std::string> lines;
    float lineHeight = 0;  // stage units from one line's top to the next
    float width = 0;       // of the widest line
    float height = 0;      // of all lines: their number times the line height
};

// Breaks a text into lines at its newlines and, for a wrapped style, wherever
// the next word would run past the box's width (a word wider than the box is
// broken between its letters). A single-line style keeps the text as one line.
// Lines are broken once, at the style's size in stage units, so that they stay
// the same at every size the text is drawn at.
TextLayout layoutText(const TextStyle& style, const std::string& text);

// The SDL2_ttf font of the game's face at a pixel size (owned here, kept for
// the whole run). Throws std::runtime_error when no font can be found or opened.
void* fontAt(int px, bool bold);

}  // namespace eng
