// Rasters held as runs: they come back pixel for pixel, and drawing one
// blends exactly as drawing its pixels does.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/blend.h"
#include "engine/runs.h"

namespace {

// 200 by 3 pixels of what the artwork holds: wide clear spaces, long runs of
// one colour (opaque and see-through), soft edges of mixed pixels, clear
// pixels of another colour, and a clear gap too short to be passed over.
std::vector<uint32_t> picture() {
    std::vector<uint32_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t c = 0;
            if (x < 70) c = y == 1 ? 0x00ff00ffu : 0;                       // clear, of any colour
            else if (x < 100) c = 0xff2040c0u;                              // solid
            else if (x < 110) c = (0x10u * static_cast<uint32_t>(x - 99)) << 24 | 0x80ff20u;  // a soft edge
            else if (x < 112) c = 0;                                        // a short gap
            else if (x < 150) c = 0x80c08040u;                              // see-through
            else if (x < 152) c = 0xff000000u | static_cast<uint32_t>(x * 7 + y);  // a run too short to stand alone
            else c = y == 2 ? 0xffffffffu : 0;
            px.push_back(c);
        }
    return px;
}

uint32_t cleared(uint32_t c) { return (c >> 24) ? c : 0; }

}  // namespace

TEST(Runs, ComeBackPixelForPixelAndHoldFarFewerWordsThanPixels) {
    std::vector<uint32_t> px = picture();
    std::vector<uint32_t> runs = eng::encodeRuns(200, 3, px.data());
    ASSERT_TRUE(eng::validRuns(runs, 200, 3));
    EXPECT_LT(runs.size(), px.size() / 4);
    std::vector<uint32_t> back(200 * 3, 0xdeadbeefu);
    eng::decodeRuns(runs.data(), 200, 3, back.data(), 200);
    for (size_t i = 0; i < px.size(); ++i) EXPECT_EQ(back[i], cleared(px[i])) << "pixel " << i;
    // Rows further apart than their width, as a surface's are.
    std::vector<uint32_t> padded(3 * 256, 0xdeadbeefu);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 200; ++x) padded[static_cast<size_t>(y * 256 + x)] = px[static_cast<size_t>(y * 200 + x)];
    EXPECT_EQ(eng::encodeRuns(200, 3, padded.data(), 256), runs);
}

TEST(Runs, WordsThatAreNotRunsOfTheSizeAreRefused) {
    std::vector<uint32_t> runs = eng::encodeRuns(200, 3, picture().data());
    EXPECT_FALSE(eng::validRuns(runs, 201, 3));
    EXPECT_FALSE(eng::validRuns(runs, 200, 4));
    std::vector<uint32_t> cut(runs.begin(), runs.end() - 1);
    EXPECT_FALSE(eng::validRuns(cut, 200, 3));
    std::vector<uint32_t> longer = runs;
    longer.push_back(0);
    EXPECT_FALSE(eng::validRuns(longer, 200, 3));
    std::vector<uint32_t> badKind = runs;
    badKind[badKind[0]] |= 3u << eng::runs::kKindShift;
    EXPECT_FALSE(eng::validRuns(badKind, 200, 3));
}

TEST(Runs, DrawnAsTheirPixelsAreBlendedWhateverPartAndFade) {
    std::vector<uint32_t> px = picture();
    std::vector<uint32_t> runs = eng::encodeRuns(200, 3, px.data());
    // Opaque pictures are held with every alpha 255.
    std::vector<uint32_t> solid(px.size());
    for (size_t i = 0; i < px.size(); ++i) solid[i] = px[i] | 0xff000000u;
    std::vector<uint32_t> solidRuns = eng::encodeRuns(200, 3, solid.data());
    struct Case { int x0, n; uint32_t fade; bool opaque; };
    for (const Case& c : {Case{0, 200, 255, false}, Case{0, 200, 77, false}, Case{65, 90, 255, false}, Case{105, 3, 200, false},
                          Case{0, 200, 255, true}, Case{0, 200, 128, true}, Case{98, 53, 1, true}, Case{151, 1, 255, true}}) {
        for (int y = 0; y < 3; ++y) {
            const std::vector<uint32_t>& from = c.opaque ? solid : px;
            std::vector<uint32_t> want(static_cast<size_t>(c.n)), got(static_cast<size_t>(c.n)), work(static_cast<size_t>(c.n));
            for (int x = 0; x < c.n; ++x) want[static_cast<size_t>(x)] = got[static_cast<size_t>(x)] = 0xff000000u | static_cast<uint32_t>(x * 0x010305);
            const uint32_t* row = from.data() + y * 200 + c.x0;
            if (c.opaque && c.fade == 255)
                want.assign(row, row + c.n);
            else if (c.opaque)
                eng::fadeSolidRow(row, want.data(), c.n, c.fade);
            else
                eng::blendRow(row, want.data(), c.n, c.fade);
            eng::drawRunsRow((c.opaque ? solidRuns : runs).data(), y, c.x0, c.n, got.data(), c.fade, c.opaque, work.data());
            EXPECT_EQ(got, want) << "from " << c.x0 << ", " << c.n << " pixels, fade " << c.fade << (c.opaque ? ", opaque" : "") << ", row " << y;
        }
    }
}
