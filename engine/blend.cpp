#include "engine/blend.h"

namespace eng {

namespace {

// The loops multiply 32-bit lanes: instructions made for that (SSE4.1, AVX2)
// make them two to four times faster than a plain SSE2 build, so the best
// the machine has is chosen when the game starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define ENG_BEST_VECTORS __attribute__((target_clones("avx2", "sse4.1", "default"), optimize("tree-vectorize")))
#elif defined(__GNUC__) && !defined(__clang__)
#define ENG_BEST_VECTORS __attribute__((optimize("tree-vectorize")))
#else
#define ENG_BEST_VECTORS
#endif

ENG_BEST_VECTORS
void blend(const uint32_t* __restrict in, uint32_t* __restrict out, int n, uint32_t fade) {
    for (int x = 0; x < n; ++x) out[x] = blendPixel(in[x], out[x], fade);
}

ENG_BEST_VECTORS
void fadeSolid(const uint32_t* __restrict in, uint32_t* __restrict out, int n, uint32_t alpha) {
    for (int x = 0; x < n; ++x) out[x] = fadeSolidPixel(in[x], out[x], alpha);
}

ENG_BEST_VECTORS
void blendColour(uint32_t s, uint32_t* __restrict out, int n, uint32_t fade) {
    for (int x = 0; x < n; ++x) out[x] = blendPixel(s, out[x], fade);
}

ENG_BEST_VECTORS
void fadeSolidColour(uint32_t s, uint32_t* __restrict out, int n, uint32_t alpha) {
    for (int x = 0; x < n; ++x) out[x] = fadeSolidPixel(s, out[x], alpha);
}

ENG_BEST_VECTORS
void fill(uint32_t* out, int n, uint32_t colour) {
    for (int x = 0; x < n; ++x) out[x] = colour;
}

}  // namespace

void fillRow(uint32_t* out, int n, uint32_t colour) { fill(out, n, colour); }

void blendRow(const uint32_t* in, uint32_t* out, int n, uint32_t fade) { blend(in, out, n, fade); }

void fadeSolidRow(const uint32_t* in, uint32_t* out, int n, uint32_t alpha) { fadeSolid(in, out, n, alpha); }

void blendColourRow(uint32_t colour, uint32_t* out, int n, uint32_t fade) { blendColour(colour, out, n, fade); }

void fadeSolidColourRow(uint32_t colour, uint32_t* out, int n, uint32_t alpha) { fadeSolidColour(colour, out, n, alpha); }

}  // namespace eng
