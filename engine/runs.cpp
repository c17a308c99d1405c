/*
 * Converts rows of pixels to run words and back, and draws part of one row straight from the
 * words. Encoding puts a table of row offsets first, so decoding and drawing can jump to a row,
 * but within it they must walk the runs from the left. Neither checks bounds, so words from
 * elsewhere have to pass validRuns first. Nothing is kept between calls; drawing borrows its work
 * row from the caller.
 */
#include "engine/runs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/blend.h"

namespace eng {

namespace {

// Shorter runs of one colour are held among the mixed pixels around them:
// a run's word costs as much as a pixel.
constexpr int kShortestColourRun = 3;

bool clear(uint32_t c) { return (c >> 24) == 0; }

// A clear run this long is skipped; a shorter one is blended with the
// pixels around it, in one pass over the row.
constexpr int kSkippedClear = 64;

}  // namespace

// A single row A A A A B C becomes six words: offset 1, a colour header of length 4, A, a mixed
// header of length 2, B, C.
std::vector<uint32_t> encodeRuns(int w, int h, const uint32_t* px, int pitch) {
    using namespace runs;
    std::vector<uint32_t> words(static_cast<size_t>(std::max(h, 0)));
    for (int y = 0; y < h; ++y) {
        words[static_cast<size_t>(y)] = static_cast<uint32_t>(words.size());
        const uint32_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(pitch > 0 ? pitch : w);
        size_t mixed = 0;  // the word of the mixed run being gathered, 0: none
        int x = 0;
        while (x < w) {
            int end = x + 1;
            // Clear pixels are matched by alpha alone, so differing hidden colours still join into
            // one run.
            if (clear(row[x]))
                while (end < w && clear(row[end])) ++end;
            else
                while (end < w && row[end] == row[x]) ++end;
            int n = end - x;
            if (clear(row[x]) || n >= kShortestColourRun) {
                // Later pixels must not be counted in a mixed header that other words now follow.
                mixed = 0;
                words.push_back((clear(row[x]) ? kClear : kColour) << kKindShift | static_cast<uint32_t>(n));
                if (!clear(row[x])) words.push_back(row[x]);
            } else {
                // Also starts a new header before the length could spill into the kind bits.
                if (!mixed || (words[mixed] & kLength) + static_cast<uint32_t>(n) > kLength) {
                    mixed = words.size();
                    words.push_back(kMixed << kKindShift);
                }
                words[mixed] += static_cast<uint32_t>(n);
                words.insert(words.end(), row + x, row + end);
            }
            x = end;
        }
    }
    words.shrink_to_fit();
    return words;
}

bool validRuns(const std::vector<uint32_t>& words, int w, int h) {
    using namespace runs;
    if (w < 0 || h < 0 || words.size() < static_cast<size_t>(h)) return false;
    size_t at = static_cast<size_t>(h);
    for (int y = 0; y < h; ++y) {
        // Rows must follow one another without gaps or sharing.
        if (words[static_cast<size_t>(y)] != at) return false;
        long x = 0;
        while (x < w) {
            if (at >= words.size()) return false;
            uint32_t kind = words[at] >> kKindShift, n = words[at] & kLength;
            ++at;
            // An unknown kind gets a size larger than the words left, so the next test refuses it.
            size_t after = kind == kClear ? 0 : kind == kColour ? 1 : kind == kMixed ? n : words.size() + 1;
            if (n == 0 || after > words.size() - at) return false;
            at += after;
            x += n;
        }
        // A last run that reaches past the row's end is refused here.
        if (x != w) return false;
    }
    return at == words.size();
}

void decodeRuns(const uint32_t* words, int w, int h, uint32_t* out, int pitch) {
    using namespace runs;
    for (int y = 0; y < h; ++y) {
        const uint32_t* op = words + words[y];
        // Unlike in encodeRuns, a pitch of 0 is not replaced by w.
        uint32_t* row = out + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w;) {
            uint32_t kind = *op >> kKindShift, n = *op & kLength;
            ++op;
            if (kind == kMixed) {
                std::memcpy(row + x, op, n * 4);
                op += n;
            } else {
                fillRow(row + x, static_cast<int>(n), kind == kColour ? *op++ : 0);
            }
            x += static_cast<int>(n);
        }
    }
}

// The columns asked for must lie within the row, since only run lengths move the walk on.
void drawRunsRow(const uint32_t* words, int y, int x0, int n, uint32_t* out, uint32_t fade, bool opaque, uint32_t* row) {
    using namespace runs;
    const uint32_t* op = words + words[y];
    int x1 = x0 + n;
    // Copied as they stand: runs of one colour filled, the rest copied.
    if (opaque && fade == 255) {
        for (int x = 0; x < x1;) {
            uint32_t kind = *op >> kKindShift;
            int len = static_cast<int>(*op & kLength);
            ++op;
            // With x0 10 and n 20, a run of 10 starting at column 4 gives from 10 and to 14: four
            // pixels, read from its seventh on.
            int from = std::max(x, x0), to = std::min(x + len, x1);
            if (kind == kColour) {
                if (to > from) fillRow(out + (from - x0), to - from, *op);
                // The colour word is stepped over even when the run lies left of x0.
                ++op;
            } else if (kind == kMixed) {
                if (to > from) std::memcpy(out + (from - x0), op + (from - x), static_cast<size_t>(to - from) * 4);
                op += len;
            }
            x += len;
        }
        return;
    }
    // Blended: the row's pixels laid out, then blended in one pass from
    // `begin` on, up to a long clear run, which is passed over.
    int begin = x0;
    auto blend = [&](int to) {
        if (to <= begin) return;
        if (opaque)
            fadeSolidRow(row + (begin - x0), out + (begin - x0), to - begin, fade);
        else
            blendRow(row + (begin - x0), out + (begin - x0), to - begin, fade);
    };
    for (int x = 0; x < x1;) {
        uint32_t kind = *op >> kKindShift;
        int len = static_cast<int>(*op & kLength);
        ++op;
        int from = std::max(x, x0), to = std::min(x + len, x1);
        if (kind == kClear && to - from >= kSkippedClear) {
            blend(from);
            begin = to;
        } else if (to > from) {
            // Short clear runs are written as 0, or the blend would read stale pixels from the
            // work row.
            if (kind == kMixed)
                std::memcpy(row + (from - x0), op + (from - x), static_cast<size_t>(to - from) * 4);
            else
                fillRow(row + (from - x0), to - from, kind == kColour ? *op : 0);
        }
        op += kind == kColour ? 1 : kind == kMixed ? len : 0;
        x += len;
    }
    // Blends what was gathered since the last long clear run.
    blend(x1);
}

}  // namespace eng
