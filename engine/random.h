// The one source of random numbers: uniform in [0, 1), seeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    double next();  // uniform in [0, 1)
    // Fisher–Yates on this source: every order equally likely.
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(next() * static_cast<double>(i));
            if (j >= i) j = i - 1;
            std::swap(v[i - 1], v[j]);
        }
    }
    long draws() const { return draws_; }

private:
    uint64_t s_[2]{};
    long draws_ = 0;
};

}  // namespace eng
