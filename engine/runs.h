// Rasters held as runs along their rows, for SDL's software renderer, where
// every texture is the process's own memory. The game's artwork is flat
// colour: most of a row is a few long runs of one colour or of nothing, so a
// raster held so takes a fifth of its pixels' bytes or less, and drawing a
// run of one colour is a fill.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// The layout: one word per row, where that row's runs begin; then each row's
// runs, each a word with its kind in the top two bits and its length in
// pixels below, followed by its colour (a run of one colour) or its pixels
// (a run of mixed ones); a clear run has nothing after it.
namespace runs {
constexpr uint32_t kClear = 0, kColour = 1, kMixed = 2;
constexpr int kKindShift = 30;
constexpr uint32_t kLength = (1u << kKindShift) - 1;
}  // namespace runs

// Straight-alpha pixels (0xAARRGGBB), w by h, rows pitch pixels apart (0:
// w), as runs. A pixel wholly clear comes back as 0, whatever colour it had.
std::vector<uint32_t> encodeRuns(int w, int h, const uint32_t* px, int pitch = 0);

// True when the words are runs of w by h pixels: every row's runs cover it
// exactly and lie within the words.
bool validRuns(const std::vector<uint32_t>& words, int w, int h);

// The pixels back, rows pitch pixels apart.
void decodeRuns(const uint32_t* words, int w, int h, uint32_t* out, int pitch);

// Draws n pixels of row y from column x0 on over an opaque row, as the
// blending loops draw pixels: an opaque raster's pixels all at one alpha
// (fade) and copied when it is 255; any other's each at its own alpha times
// fade over 255. row holds n pixels, for the work.
void drawRunsRow(const uint32_t* words, int y, int x0, int n, uint32_t* out, uint32_t fade, bool opaque, uint32_t* row);

}  // namespace eng
