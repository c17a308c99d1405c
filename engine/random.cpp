/*
 * Turns a seed into a repeatable stream of doubles: reseed spreads it over two state words, which
 * next mixes and advances.
 */
#include "engine/random.h"

namespace eng {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    s_[0] = splitmix(x);
    s_[1] = splitmix(x);
    draws_ = 0;
}

double Random::next() {
    // xoroshiro128+
    uint64_t a = s_[0], b = s_[1];
    uint64_t r = a + b;
    b ^= a;
    s_[0] = ((a << 24) | (a >> 40)) ^ b ^ (b << 16);
    s_[1] = (b << 37) | (b >> 27);
    ++draws_;
    // Keeps 53 bits, all a double holds exactly, so 1 is never reached.
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace eng
