// What a piece draws, boiled down to one number: equal numbers mean the same
// pixels, so that a drawing need not be made again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/piece.h"

namespace eng {

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Rect& r) {
        add(r.x), add(r.y), add(r.w), add(r.h);
    }
    // The piece's own picture and text, with everything that shapes them:
    // not where it stands, nor its children.
    void addOwnLook(const Piece& p) {
        add(p.picture());
        if (!p.picture().empty()) add(p.pictureRect());
        if (p.isText()) {
            const TextStyle& st = p.textStyle();
            add(p.text());
            add(st.size), add(st.color), add(st.bold), add(st.align), add(st.valign);
            add(st.boxW), add(st.boxH), add(st.wrap), add(st.lineHeight);
        }
    }
};

}  // namespace eng
