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

// A row of one colour.
void fillRow(uint32_t* out, int n, uint32_t colour);

}  // namespace eng
