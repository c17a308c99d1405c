// Pixel rows blended by the game's own loops, for SDL's software renderer:
// written so that the compiler vectorises them, and rounded as SDL's own
// blitters round, so that a frame looks the same whichever drew it.
#pragma once

#include <cstdint>

namespace eng {

// Straight-alpha pixels (0xAARRGGBB) over an opaque row, each alpha first
// faded to alpha times fade over 255, rounded. A pixel left clear changes
// nothing, a solid one replaces what was there, and in between each colour
// is source times alpha plus destination times the rest, each shifted down
// by eight bits. The row stays opaque.
void blendRow(const uint32_t* in, uint32_t* out, int n, uint32_t fade);

// Opaque pixels (whatever their top byte holds) over an opaque row, all at
// one alpha: each colour moves from the destination toward the source by
// their difference times alpha, shifted down by eight bits.
void fadeSolidRow(const uint32_t* in, uint32_t* out, int n, uint32_t alpha);

// The same two with one pixel for the whole row: exactly as a row of it.
void blendColourRow(uint32_t colour, uint32_t* out, int n, uint32_t fade);
void fadeSolidColourRow(uint32_t colour, uint32_t* out, int n, uint32_t alpha);

// A row of one colour.
void fillRow(uint32_t* out, int n, uint32_t colour);

// One pixel of blendRow and of fadeSolidRow: the rows' loops are made of
// these, and a few pixels are drawn with them alone.
inline uint32_t blendPixel(uint32_t s, uint32_t d, uint32_t fade) {
    uint32_t a = (s >> 24) * fade;
    a = (a + 1 + (a >> 8)) >> 8;
    uint32_t rest = 255 - a;
    // Red and blue side by side: neither product reaches the other's half.
    uint32_t rb = (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * rest >> 8) & 0xff00ffu);
    uint32_t g = (((s & 0xff00u) * a >> 8) & 0xff00u) + (((d & 0xff00u) * rest >> 8) & 0xff00u);
    uint32_t mixed = 0xff000000u | rb | g;
    return a == 255 ? s : a == 0 ? d : mixed;
}

inline uint32_t fadeSolidPixel(uint32_t s, uint32_t d, uint32_t alpha) {
    // A difference below zero wraps, and the masks keep each colour's
    // byte as if it had not: red and blue again side by side.
    uint32_t rb = ((d & 0xff00ffu) + (((s & 0xff00ffu) - (d & 0xff00ffu)) * alpha >> 8)) & 0xff00ffu;
    uint32_t g = ((d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * alpha >> 8)) & 0xff00u;
    return 0xff000000u | rb | g;
}

}  // namespace eng
