// The window's frame loop: what decides that the picture must be drawn again.
#include "tests/driver.h"

#include <algorithm>
#include <cstdint>

#include "engine/pixel_memory.h"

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

// SDL's blocks of a megabyte and more come from mappings of their own: they
// must behave as any block, through every one of SDL's memory calls, next to
// the small ones that still come from the C library.
TEST(PixelMemory, LargeBlocksBehaveAsAnyBlockThroughEveryCall) {
    using namespace eng;
    const size_t mb = 1 << 20;
    auto* a = static_cast<unsigned char*>(pixelMalloc(3 * mb));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    for (size_t i = 0; i < 3 * mb; ++i) a[i] = static_cast<unsigned char>(i * 7);
    // Growing and shrinking keep what the smaller of the two sizes holds.
    struct Step { size_t to; } steps[] = {{5 * mb}, {2 * mb}, {100}, {4 * mb}};
    size_t kept = 3 * mb;
    for (const Step& s : steps) {
        a = static_cast<unsigned char*>(pixelRealloc(a, s.to));
        ASSERT_NE(a, nullptr) << s.to;
        kept = std::min(kept, s.to);
        for (size_t i = 0; i < kept; i += 4093) ASSERT_EQ(a[i], static_cast<unsigned char>(i * 7)) << s.to << " at " << i;
    }
    pixelFree(a);
    auto* z = static_cast<unsigned char*>(pixelCalloc(2, mb));
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(std::all_of(z, z + 2 * mb, [](unsigned char c) { return c == 0; }));
    EXPECT_EQ(pixelCalloc(SIZE_MAX / 2, 4), nullptr);
    void* small = pixelMalloc(64);
    ASSERT_NE(small, nullptr);
    pixelFree(small);
    pixelFree(z);
    pixelFree(nullptr);
}

}  // namespace
