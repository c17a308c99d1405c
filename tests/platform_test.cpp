// The window's frame loop: what decides that the picture must be drawn again.
#include "tests/driver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <sys/mman.h>

#include "engine/pixel_memory.h"
#include "engine/random.h"

namespace {

TEST(Platform, AStillBattleScreenKeepsItsPictureAndEveryVisibleChangeRedrawsIt) {
    Driver d;
    startBattle(d, 1);
    d.advance(150);  // the coin has settled: nothing moves any more
    eng::Platform& p = d.platform();
    const uint64_t still = p.pictureFingerprint();
    d.advance(30);
    ASSERT_EQ(p.pictureFingerprint(), still);

    GameRoot& g = d.root();
    eng::Piece& cell = *g.area[46];
    struct Change { const char* what; std::function<void()> make, undo; };
    const Change changes[] = {
        {"a move", [&] { cell.setX(cell.x() + 1); }, [&] { cell.setX(cell.x() - 1); }},
        {"a scale", [&] { cell.setScale(2); }, [&] { cell.setScale(1); }},
        {"a fade", [&] { cell.setAlpha(0.5f); }, [&] { cell.setAlpha(1); }},
        {"hiding", [&] { cell.setVisible(false); }, [&] { cell.setVisible(true); }},
        {"a mask", [&] { cell.setMask({0, 0, 10, 10}); }, [&] { cell.clearMask(); }},
        {"a new text", [&] { g.status_a->setText("7"); }, [&] { g.status_a->setText("0"); }},
        {"a cell's frame", [&] { cell.asClip()->gotoAndStop(99); }, [&] { cell.asClip()->gotoAndStop(100); }},
        {"raising a piece", [&] { g.addChild(g.area[46]); }, [] {}},
    };
    for (const Change& c : changes) {
        uint64_t before = p.pictureFingerprint();
        c.make();
        EXPECT_NE(p.pictureFingerprint(), before) << c.what;
        c.undo();
    }
}

TEST(Platform, APictureDrawnFromAStandInAsksToBeDrawnAgainUntilItsOwnRasterArrives) {
    Driver d;
    startBattle(d, 1);
    d.advance(150);
    eng::Renderer& r = *d.platform().renderer();
    r.rasteriseOnThread();
    d.platform().present();  // pictures with no raster at all are waited for
    EXPECT_FALSE(r.provisional());
    d.root().area[46]->setScale(1.7f);  // a size the thread has not made yet
    d.platform().present();
    EXPECT_TRUE(r.provisional());
    r.finishRasters();
    d.platform().present();
    EXPECT_FALSE(r.provisional());
}

TEST(Platform, AFaintPictureWithNothingMadeOfItYetIsLeftOutOfTheFrameInsteadOfWaitedFor) {
    Driver d;
    startBattle(d, 1);
    d.advance(150);
    eng::Renderer& r = *d.platform().renderer();
    r.rasteriseOnThread();
    d.root().setAlpha(0.1f);  // the whole stage fading in
    d.platform().present();
    EXPECT_TRUE(r.provisional());
    const uint32_t faint = r.pixelAt(540, 300);
    r.finishRasters();
    d.platform().present();
    EXPECT_FALSE(r.provisional());
    EXPECT_NE(r.pixelAt(540, 300), faint);
}

}  // namespace

namespace {

// SDL's blocks of 16 KB and more come from mappings of their own (from a
// megabyte up in huge pages): they must behave as any block, through every one
// of SDL's memory calls, next to the small ones that still come from the C
// library.
TEST(PixelMemory, OwnBlocksBehaveAsAnyBlockThroughEveryCall) {
    using namespace eng;
    const size_t kb = 1 << 10, mb = 1 << 20;
    struct Case { size_t from; std::vector<size_t> steps; } cases[] = {
        {3 * mb, {5 * mb, 2 * mb, 100, 4 * mb}},    // large, shrunk to a small one and grown again
        {40 * kb, {300 * kb, 20 * kb, 2 * mb, 8 * kb}},  // medium, grown past a megabyte
        {1000, {64 * kb, 3000}},                     // small, grown into one of its own
    };
    for (const Case& c : cases) {
        auto* a = static_cast<unsigned char*>(pixelMalloc(c.from));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
        for (size_t i = 0; i < c.from; ++i) a[i] = static_cast<unsigned char>(i * 7);
        // Growing and shrinking keep what the smaller of the two sizes holds.
        size_t kept = c.from;
        for (size_t to : c.steps) {
            a = static_cast<unsigned char*>(pixelRealloc(a, to));
            ASSERT_NE(a, nullptr) << c.from << " to " << to;
            kept = std::min(kept, to);
            for (size_t i = 0; i < kept; i += 4093) ASSERT_EQ(a[i], static_cast<unsigned char>(i * 7)) << c.from << " to " << to << " at " << i;
        }
        pixelFree(a);
    }
    for (size_t n : {2 * mb, 24 * kb}) {
        auto* z = static_cast<unsigned char*>(pixelCalloc(2, n / 2));
        ASSERT_NE(z, nullptr);
        EXPECT_TRUE(std::all_of(z, z + n, [](unsigned char c) { return c == 0; }));
        pixelFree(z);
    }
    EXPECT_EQ(pixelCalloc(SIZE_MAX / 2, 4), nullptr);
    void* small = pixelMalloc(64);
    ASSERT_NE(small, nullptr);
    pixelFree(small);
    pixelFree(nullptr);
}

// A screen change frees hundreds of textures in one go and makes hundreds of
// others: each freed one's pages leave at once, and the blocks still held keep
// their contents however the frees and the new blocks interleave, also past
// the number of blocks that get pages of their own.
TEST(PixelMemory, ManyBlocksFreedInAnyOrderGiveTheirPagesBackAndLeaveTheOthersWhole) {
    using namespace eng;
    const size_t n = 20 << 10;
    std::vector<unsigned char*> held;
    for (int i = 0; i < 6000; ++i) {
        auto* b = static_cast<unsigned char*>(pixelMalloc(n));
        ASSERT_NE(b, nullptr);
        b[0] = b[n - 1] = static_cast<unsigned char>(i);
        held.push_back(b);
    }
    eng::Random order(7);
    std::vector<int> alive(held.size());
    for (size_t i = 0; i < held.size(); ++i) alive[i] = static_cast<int>(i);
    order.shuffle(alive);
    // Every other one goes, in a shuffled order, and as many new ones come.
    for (size_t k = 0; k < alive.size(); k += 2) {
        size_t i = static_cast<size_t>(alive[k]);
        unsigned char* b = held[i];
        pixelFree(b);
        held[i] = nullptr;
        // The first thousands have pages of their own: mapped no more.
        unsigned char page = 0;
        if (i < 3000) {
            EXPECT_EQ(mincore(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(b) & ~uintptr_t(4095)), 4096, &page), -1) << i;
        }
        held.push_back(static_cast<unsigned char*>(pixelMalloc(n)));
        held.back()[0] = held.back()[n - 1] = static_cast<unsigned char>(held.size() - 1);
    }
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i]) {
            ASSERT_EQ(held[i][0], static_cast<unsigned char>(i)) << i;
            ASSERT_EQ(held[i][n - 1], static_cast<unsigned char>(i)) << i;
            held[i] = static_cast<unsigned char*>(pixelRealloc(held[i], 2 * n));
            ASSERT_EQ(held[i][n - 1], static_cast<unsigned char>(i)) << i;
        }
    for (unsigned char* b : held) pixelFree(b);
}

}  // namespace
