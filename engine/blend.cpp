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
    for (int x = 0; x < n; ++x) {
        uint32_t s = in[x], d = out[x];
        uint32_t a = (s >> 24) * fade;
        a = (a + 1 + (a >> 8)) >> 8;
        uint32_t rest = 255 - a;
        // Red and blue side by side: neither product reaches the other's half.
        uint32_t rb = (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * rest >> 8) & 0xff00ffu);
        uint32_t g = (((s & 0xff00u) * a >> 8) & 0xff00u) + (((d & 0xff00u) * rest >> 8) & 0xff00u);
        uint32_t mixed = 0xff000000u | rb | g;
        out[x] = a == 255 ? s : a == 0 ? d : mixed;
    }
}

ENG_BEST_VECTORS
void fadeSolid(const uint32_t* __restrict in, uint32_t* __restrict out, int n, uint32_t alpha) {
    for (int x = 0; x < n; ++x) {
        uint32_t s = in[x], d = out[x];
        // A difference below zero wraps, and the masks keep each colour's
        // byte as if it had not: red and blue again side by side.
        uint32_t rb = ((d & 0xff00ffu) + (((s & 0xff00ffu) - (d & 0xff00ffu)) * alpha >> 8)) & 0xff00ffu;
        uint32_t g = ((d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * alpha >> 8)) & 0xff00u;
        out[x] = 0xff000000u | rb | g;
    }
}

ENG_BEST_VECTORS
void fill(uint32_t* out, int n, uint32_t colour) {
    for (int x = 0; x < n; ++x) out[x] = colour;
}

}  // namespace

void fillRow(uint32_t* out, int n, uint32_t colour) { fill(out, n, colour); }

void blendRow(const uint32_t* in, uint32_t* out, int n, uint32_t fade) { blend(in, out, n, fade); }

void fadeSolidRow(const uint32_t* in, uint32_t* out, int n, uint32_t alpha) { fadeSolid(in, out, n, alpha); }

}  // namespace eng
