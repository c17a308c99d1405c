// The window's frame loop: what decides that the picture must be drawn again.
#include "tests/driver.h"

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

}  // namespace
