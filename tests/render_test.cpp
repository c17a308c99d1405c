// Drawing and hit-testing as the player sees them: masks that cut pieces and
// their children off, through the letterbox of a window of any shape.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/rasteriser.h"
#include "tests/fixture.h"

using eng::PiecePtr;
using eng::Rect;

namespace {

constexpr uint32_t kBox = 0xff4488cc;         // the fixture's box picture
constexpr uint32_t kBackground = 0xff181424;  // the empty stage

// A piece showing a text in a box of that size, at that letter size.
PiecePtr textPiece(float size, float boxW, float boxH, const std::string& text) {
    eng::TextStyle st;
    st.size = size;
    st.boxW = boxW;
    st.boxH = boxH;
    auto piece = std::make_shared<eng::Piece>();
    piece->makeText(st, text);
    return piece;
}

struct Render : ::testing::Test {
    ContentFolder content;
    std::unique_ptr<eng::Platform> p;
    // A window twice as wide as the stage needs: the stage sits in the middle
    // between two bars, at a tenth of its size.
    void load(int w = 216, int h = 192) {
        eng::PlatformOptions o;
        o.contentDir = content.dir();
        o.headlessWidth = w;
        o.headlessHeight = h;
        p = eng::makeHeadlessPlatform(o);
    }
    PiecePtr box(float x, float y, float scale = 1) {
        auto b = p->content->make("box");
        b->setPosition(x, y);
        b->setScale(scale);
        return b;
    }
    uint32_t at(float x, float y) { return p->renderer()->pixelAt(x, y); }
    // Draws with the software renderer's shortcuts and without them, in a
    // window with bars beside the stage, and expects every fourth pixel of
    // the two within 2 of 255 on each channel.
    void expectAlikeWithAndWithoutShortcuts(const std::function<void(eng::Platform&, bool)>& draw) {
        load(600, 960);
        draw(*p, true);
        std::vector<uint32_t> fast;
        for (float y = 0; y < 1920; y += 4)
            for (float x = 0; x < 1080; x += 4) fast.push_back(at(x, y));
        load(600, 960);
        draw(*p, false);
        size_t i = 0;
        for (float y = 0; y < 1920; y += 4)
            for (float x = 0; x < 1080; x += 4, ++i) {
                uint32_t a = fast[i], b = at(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    EXPECT_LE(std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)), 2)
                        << "at " << x << ", " << y << std::hex << ": " << a << " against " << b;
                if (::testing::Test::HasFailure()) return;
            }
    }
};

TEST_F(Render, AMaskCutsOffThePieceAndItsChildrenForDrawingAndForTaps) {
    load();
    // A strip of boxes much longer than its window, as a dragged list is.
    auto strip = box(100, 100, 4);  // 400 by 400 stage units
    auto child = box(25, 0);        // in the strip's units: stage x 200 to 600
    strip->addChild(child);
    strip->setMask({0, 0, 50, 25});  // 200 by 100 stage units at (100, 100)
    p->stage.root().addChild(strip);
    p->present();

    struct Probe { float x, y; uint32_t colour; eng::Piece* hit; };
    const Probe probes[] = {
        {150, 150, kBox, strip.get()},       // inside the mask, the strip itself
        {250, 150, kBox, child.get()},       // inside the mask, the child
        {350, 150, kBackground, nullptr},    // the child, beyond the mask
        {150, 300, kBackground, nullptr},    // the strip, below the mask
    };
    for (const Probe& pr : probes) {
        EXPECT_EQ(at(pr.x, pr.y), pr.colour) << pr.x << ", " << pr.y;
        EXPECT_EQ(p->stage.pieceAt(pr.x, pr.y), pr.hit) << pr.x << ", " << pr.y;
    }

    // Without its mask the whole strip is back.
    strip->clearMask();
    p->present();
    EXPECT_EQ(at(350, 150), kBox);
    EXPECT_EQ(p->stage.pieceAt(350, 150), child.get());
}

TEST_F(Render, NestedMasksShowOnlyWhereBothOverlap) {
    load();
    auto outer = box(0, 0, 10);  // covers the stage's top
    auto inner = box(0, 0);
    outer->addChild(inner);
    outer->setMask({20, 20, 40, 40});  // stage 200 .. 600
    inner->setMask({40, 0, 40, 100});  // stage x 400 .. 800, in outer's units
    p->stage.root().addChild(outer);
    p->present();
    struct Probe { float x, y; bool shown; };
    const Probe probes[] = {{500, 300, true}, {300, 300, true}, {700, 300, false}, {500, 700, false}, {300, 700, false}};
    for (const Probe& pr : probes) {
        // outer shows its own picture in its mask; where inner's mask also
        // holds, inner is the hit; beyond outer's mask nothing is.
        EXPECT_EQ(at(pr.x, pr.y), pr.shown ? kBox : kBackground) << pr.x << ", " << pr.y;
        eng::Piece* expect = !pr.shown ? nullptr : pr.x >= 400 ? inner.get() : outer.get();
        EXPECT_EQ(p->stage.pieceAt(pr.x, pr.y), expect) << pr.x << ", " << pr.y;
    }
}

TEST_F(Render, AMaskFollowsItsPieceWhenItMovesAndAMaskOfNothingHidesAll) {
    load(108, 400);  // a tall window: bars above and below the stage
    auto b = box(0, 0, 5);
    b->setMask({0, 0, 20, 20});
    p->stage.root().addChild(b);
    b->setPosition(500, 1000);
    p->present();
    EXPECT_EQ(at(550, 1050), kBox);
    EXPECT_EQ(at(450, 1050), kBackground);
    EXPECT_EQ(at(650, 1050), kBackground);
    EXPECT_EQ(p->stage.pieceAt(550, 1050), b.get());

    b->setMask({0, 0, 0, 0});
    p->present();
    EXPECT_EQ(at(550, 1050), kBackground);
    EXPECT_EQ(p->stage.pieceAt(550, 1050), nullptr);
}

TEST_F(Render, TimelinesCanMaskTheirPieces) {
    content.timeline(R"({"class": "Win", "frames": 1, "spans": [
        {"name": "strip", "picture": "box", "from": 1, "mask": [0, 0, 100, 50], "keys": [{"f": 1, "x": 0, "y": 0, "s": 4}]}]})");
    load();
    auto win = p->content->make("Win");
    p->stage.root().addChild(win);
    p->present();
    EXPECT_EQ(at(200, 150), kBox);
    EXPECT_EQ(at(200, 250), kBackground);
    EXPECT_EQ(p->stage.pieceAt(200, 250), nullptr);
}

TEST_F(Render, FadedPicturesBlendOverWhatIsBelowAndTheBarsBesideTheStageStayBlack) {
    struct Window { int w, h; float barX, barY; };
    for (auto [w, h, barX, barY] : {Window{216, 192, -100, 500}, Window{108, 400, 500, -100}}) {
        load(w, h);
        auto faded = box(100, 100, 3);  // an opaque picture at half its alpha
        faded->setAlpha(0.5f);
        auto flipped = box(700, 100, 3);  // mirrored: its place is left of x
        flipped->setScale(-3, 3);
        p->stage.root().addChild(faded);
        p->stage.root().addChild(flipped);
        p->present();
        uint32_t c = at(250, 250);
        for (int shift : {16, 8, 0}) {
            uint32_t got = (c >> shift) & 0xff, lo = (kBackground >> shift) & 0xff, hi = (kBox >> shift) & 0xff;
            EXPECT_GT(got, std::min(lo, hi)) << w << "x" << h;
            EXPECT_LT(got, std::max(lo, hi)) << w << "x" << h;
        }
        EXPECT_EQ(at(550, 250), kBox) << w << "x" << h;
        EXPECT_EQ(at(750, 250), kBackground) << w << "x" << h;
        EXPECT_EQ(at(barX, barY), 0xff000000u) << w << "x" << h;
        EXPECT_EQ(at(540, 1000), kBackground) << w << "x" << h;
    }
}

TEST_F(Render, APictureWhoseScaleAnimatesIsRasterisedAFewTimesAndAlwaysCoversItsPlace) {
    load(540, 960);
    auto b = box(0, 0);
    p->stage.root().addChild(b);
    size_t before = p->renderer()->rasterisations();
    // Sixty frames of growing, as a card that zooms in does.
    for (int f = 1; f <= 60; ++f) {
        float s = 1 + f * 0.1f;
        b->setScale(s);
        p->present();
        float edge = 100 * s;
        ASSERT_EQ(at(2, 2), kBox) << f;
        ASSERT_EQ(at(edge - 3, edge - 3), kBox) << f;
        ASSERT_EQ(at(edge + 3, edge + 3), kBackground) << f;
    }
    EXPECT_LE(p->renderer()->rasterisations() - before, 12u);
}

TEST_F(Render, PicturesMadeOnTheirOwnThreadShowTheSamePixelsAsPicturesMadeInTheFrame) {
    // A half-transparent ring over the box, both shown at sizes of their own.
    content.write("pictures/ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">)"
                                       R"(<circle cx="30" cy="30" r="24" fill="none" stroke="#e52" stroke-width="9" opacity="0.6"/></svg>)");
    auto scene = [&](eng::Platform& pf) {
        auto b = pf.content->make("box");
        b->setPosition(100, 100);
        b->setScale(2.5f);
        auto ring = pf.content->make("ring");
        ring->setPosition(150, 150);
        ring->setScale(4.2f, 3.1f);
        ring->setAlpha(0.8f);
        pf.stage.root().addChild(b);
        pf.stage.root().addChild(ring);
    };
    load(540, 960);
    auto plain = std::move(p);
    scene(*plain);
    plain->present();
    load(540, 960);
    p->renderer()->rasteriseOnThread();
    p->renderer()->rasteriseAhead({"box", "ring"});
    scene(*p);
    p->present();  // at most stand-ins scaled from the rasters made ahead
    EXPECT_EQ(at(120, 120), kBox);
    p->renderer()->finishRasters();
    p->present();
    int differ = 0;
    for (float y = 5; y < 700; y += 10)
        for (float x = 5; x < 600; x += 10)
            if (at(x, y) != plain->renderer()->pixelAt(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
}

TEST_F(Render, AScreenStartsWithWhatItsFirstFrameShowsAndAsksForWhatFadesInRightAfter) {
    // A full-stage sky that fades in from nothing, under a box shown at once.
    content.write("pictures/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">)"
                                      R"(<rect width="1080" height="1920" fill="#c84"/></svg>)");
    load(540, 960);
    eng::Renderer& r = *p->renderer();
    r.rasteriseOnThread();
    auto sky = p->content->make("sky");
    sky->setAlpha(0);
    p->stage.root().addChild(sky);
    p->stage.root().addChild(box(100, 100));
    r.prepare(p->stage);
    EXPECT_EQ(r.rasterisations(), 1u);  // the box only
    p->present();
    EXPECT_EQ(at(120, 120), kBox);
    EXPECT_EQ(at(600, 1200), kBackground);
    // Asked for next: the sky at its size and, should a frame need it first,
    // a small stand-in.
    r.askForStage(p->stage);
    r.finishRasters();
    EXPECT_EQ(r.rasterisations(), 3u);
    sky->setAlpha(1);
    p->present();
    EXPECT_FALSE(r.provisional());
    EXPECT_EQ(at(600, 1200), 0xffcc8844u);
}

TEST_F(Render, ARoundedPictureShowsWholeAcrossItsOpaqueRowsAndItsCorners) {
    // Its opaque middle rows are copied apart from the rows of its corners.
    content.write("pictures/pill.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                       R"(<rect width="100" height="100" rx="20" fill="#48c"/></svg>)");
    load(540, 960);
    auto pill = p->content->make("pill");
    pill->setPosition(100, 100);
    pill->setScale(4);  // stage 100 .. 500 both ways
    p->stage.root().addChild(pill);
    p->present();
    for (float y = 101; y < 500; y += 2) ASSERT_EQ(at(300, y), kBox) << y;
    for (float x = 101; x < 500; x += 2) ASSERT_EQ(at(x, 300), kBox) << x;
    EXPECT_EQ(at(102, 102), kBackground);
    EXPECT_EQ(at(498, 498), kBackground);
    EXPECT_EQ(at(132, 132), kBox);  // inside the curve of a corner
}

// The whole output as a PNG file's bytes.
std::string screenshot(eng::Renderer& r) {
    std::string path = (std::filesystem::temp_directory_path() / ("still_layer_shot-" + std::to_string(::getpid()) + ".png")).string(), error;
    EXPECT_TRUE(r.savePNG(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same frame drawn over the still layer and drawn whole.
void expectSameBothWays(eng::Platform& pf, int frame) {
    eng::Renderer& r = *pf.renderer();
    pf.present();
    std::string layered = screenshot(r);
    r.keepStillLayer(false);
    pf.present();
    std::string whole = screenshot(r);
    r.keepStillLayer(true);
    EXPECT_TRUE(layered == whole) << "frame " << frame;
}

TEST_F(Render, TheStillLayerShowsWhatDrawingEverythingShowsAndAChangeAtOnce) {
    content.write("pictures/ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">)"
                                       R"(<circle cx="30" cy="30" r="24" fill="none" stroke="#e52" stroke-width="9" opacity="0.6"/></svg>)");
    load(540, 960);
    auto& root = p->stage.root();
    auto floor = box(0, 0, 10);  // the whole stage
    auto mover = p->content->make("ring");
    mover->setScale(3);
    auto cover = box(300, 250, 2);  // over the ring's path, drawn after it
    auto cell = box(600, 1200, 1.5f);
    cell->setAlpha(0.999f);
    for (auto& piece : {floor, mover, cover, cell}) root.addChild(piece);
    for (int f = 0; f < 70; ++f) {
        mover->setPosition(100 + 8.f * f, 280);
        if (f == 30) cell->setAlpha(0.4f);
        expectSameBothWays(*p, f);
        if (f == 30) {
            EXPECT_NE(at(660, 1260), kBox);  // the faded cell shows at once
        }
        if (f == 49) {
            EXPECT_EQ(p->renderer()->livePieces(), 2u);  // the ring, and the cover it is still below
        }
    }
    // The cell kept still again and the ring has left the cover: the ring
    // alone is drawn each frame.
    EXPECT_EQ(p->renderer()->livePieces(), 1u);
    // Drawn into the layer once the floor had kept still, again when the cell
    // changed, when it kept still again and when the ring left the cover; not
    // in every frame.
    EXPECT_GE(p->renderer()->layerRebuilds(), 3u);
    EXPECT_LE(p->renderer()->layerRebuilds(), 4u);
}

TEST_F(Render, AChangingTextKeepsLiveOnlyWhatLiesOverItsLines) {
    load(540, 960);
    auto& root = p->stage.root();
    root.addChild(box(0, 0, 10));
    auto count = textPiece(60, 800, 100, "0");
    count->setPosition(100, 600);  // one short line about x 500, y 650
    root.addChild(count);
    auto over = box(470, 620, 0.5f);  // on the line's letters, drawn after them
    auto beside = box(150, 1300, 0.5f);  // far from the line, in the same clip
    root.addChild(over);
    root.addChild(beside);
    for (int f = 0; f < 40; ++f) {
        count->setText(std::to_string(f % 10));
        expectSameBothWays(*p, f);
    }
    EXPECT_EQ(p->renderer()->livePieces(), 2u);  // the text and the box over it
}

TEST_F(Render, APieceThatRestsAndMovesByTurnsStopsHavingTheLayerDrawnAnew) {
    load();
    auto& root = p->stage.root();
    root.addChild(box(0, 0, 10));
    auto blinker = box(300, 300, 2);
    root.addChild(blinker);
    root.addChild(box(600, 900, 2));
    // Twenty frames at rest, one away, again and again: the same look at
    // every rest.
    for (int f = 0; f < 12 * 21; ++f) {
        blinker->setAlpha(f % 21 == 20 ? 0.5f : 1.f);
        expectSameBothWays(*p, f);
    }
    // The first rests drew it into the layer; later ones keep it live.
    EXPECT_LE(p->renderer()->layerRebuilds(), 3u);
    EXPECT_EQ(p->renderer()->livePieces(), 1u);
}

TEST_F(Render, ASeeThroughPictureIsDrawnAndReachesOnlyWhereItsInkIs) {
    // A frame round a clear hole with a dot in its middle, inside a clear
    // margin: at this output, 200 pixels a side, the ink 20 to 180 pixels in.
    content.write("pictures/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" fill="#e52">)"
                                        R"(<rect x="40" y="40" width="320" height="40"/><rect x="40" y="320" width="320" height="40"/>)"
                                        R"(<rect x="40" y="80" width="40" height="240"/><rect x="320" y="80" width="40" height="240"/>)"
                                        R"(<rect x="180" y="180" width="40" height="40"/></svg>)");
    load(540, 960);
    auto& root = p->stage.root();
    root.addChild(box(0, 0, 10));
    auto frame = p->content->make("frame");
    frame->setPosition(100, 100);
    root.addChild(frame);
    root.addChild(box(470, 300, 0.25f));  // in the frame's clear right margin, drawn after it
    for (int f = 0; f <= 40; ++f) {
        frame->setAlpha(f % 2 ? 0.99f : 1.f);  // drawn anew every frame, the last one unfaded
        expectSameBothWays(*p, f);
    }
    EXPECT_EQ(p->renderer()->livePieces(), 1u);  // the box over its margin is kept still
    auto inked = [](int u, int v) {
        auto in = [](int a, int lo, int hi) { return a >= lo && a < hi; };
        bool ring = in(u, 20, 180) && in(v, 20, 180) && !(in(u, 40, 160) && in(v, 40, 160));
        return ring || (in(u, 90, 110) && in(v, 90, 110));
    };
    int wrong = 0;
    for (int v = 0; v < 200; ++v)
        for (int u = 0; u < 200; ++u)
            if (at(101.f + 2 * u, 101.f + 2 * v) != (inked(u, v) ? 0xffee5522u : kBox)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

}  // namespace

// Pictures a, b and c, each 100 stage units square: 50 by 50 pixels at half
// size, held as textures, so that each takes the same bytes.
struct RasterBudget : Render {
    static constexpr size_t kRaster = 50 * 50 * 4;
    PiecePtr a, b, c;
    void SetUp() override {
        for (const char* n : {"a", "b", "c", "d", "e"}) content.picture(n, 100, 100);
        load(540, 960);
        p->renderer()->softwareShortcuts(false);
        p->renderer()->rasterBudget(2 * kRaster);
        a = p->content->make("a"), b = p->content->make("b"), c = p->content->make("c");
        a->setPosition(100, 100), b->setPosition(300, 100), c->setPosition(500, 100);
    }
    size_t rasters() const { return p->renderer()->rasterBytes() / kRaster; }
};

TEST_F(RasterBudget, DropsThePicturesDrawnLeastRecentlyButNeverOneTheFrameShows) {
    auto& root = p->stage.root();
    for (auto& piece : {a, b, c}) root.addChild(piece);
    p->present();
    EXPECT_EQ(rasters(), 3u);  // over the budget: all three are on the screen
    for (float x : {150, 350, 550}) EXPECT_EQ(at(x, 150), kBox) << x;

    a->removeFromParent();
    p->present();
    EXPECT_EQ(rasters(), 2u);  // a's, the only one not drawn
    size_t made = p->renderer()->rasterisations();
    root.addChild(a);
    p->present();
    EXPECT_EQ(at(150, 150), kBox);
    EXPECT_EQ(p->renderer()->rasterisations(), made + 1);  // a made again; b and c kept
}

TEST_F(RasterBudget, KeepsThePicturesOfTheStillLayerForWhenItIsDrawnAnew) {
    auto& root = p->stage.root();
    for (auto& piece : {a, b, c}) root.addChild(piece);
    for (int f = 0; f < 20; ++f) {
        c->setPosition(500, 100 + 10.f * f);  // c moves; a and b go into the layer
        p->present();
    }
    ASSERT_GE(p->renderer()->layerRebuilds(), 1u);
    EXPECT_EQ(rasters(), 3u);  // a and b are on the screen, through the layer
    size_t made = p->renderer()->rasterisations();
    a->setPosition(120, 100);  // the layer is drawn anew
    for (int f = 0; f < 20; ++f) p->present();
    EXPECT_EQ(p->renderer()->rasterisations(), made);
    EXPECT_EQ(at(210, 150), kBox);
}

TEST_F(RasterBudget, AsksAheadOnlyForWhatFits) {
    p->renderer()->rasteriseOnThread();
    p->renderer()->rasteriseAhead({"a", "b", "c", "d", "e"});
    p->renderer()->finishRasters();
    EXPECT_EQ(rasters(), 2u);
    EXPECT_EQ(p->renderer()->rasterisations(), 2u);
}

TEST_F(RasterBudget, MakesRoomAheadFromWhatComesLastOnTheListAndNeverFromWhatComesFirst) {
    eng::Renderer& r = *p->renderer();
    auto& root = p->stage.root();
    r.rasteriseOnThread();
    r.rasteriseAhead({"a", "b"});
    r.finishRasters();
    ASSERT_EQ(rasters(), 2u);
    root.addChild(b);  // b is shown once, after a was made
    p->present();
    b->removeFromParent();
    for (int f = 0; f < 25; ++f) p->present();  // both go stale
    // A new screen comes: c first, then a. The budget holds two, so b, no
    // longer on the list, makes way, although a was drawn less lately; d,
    // last, finds no room.
    size_t made = r.rasterisations();
    r.rasteriseAhead({"c", "a", "d"});
    r.finishRasters();
    EXPECT_EQ(rasters(), 2u);
    EXPECT_EQ(r.rasterisations(), made + 1) << "only c was made";
    root.addChild(c);
    root.addChild(a);
    p->present();
    EXPECT_EQ(r.rasterisations(), made + 1) << "c and a were there when shown";
    root.addChild(b);
    p->present();
    EXPECT_EQ(r.rasterisations(), made + 2) << "b was dropped and is made again";
    for (float x : {150, 350, 550}) EXPECT_EQ(at(x, 150), kBox) << x;
}

TEST_F(RasterBudget, ForeseesWhatWasAskedLastInAFrameAndGivesUpWhatWasForeseenButNotShown) {
    eng::Renderer& r = *p->renderer();
    r.rasteriseOnThread();
    r.foresee({"d"});
    r.foresee({"e"});  // the same frame: only e counts
    p->present();
    r.finishRasters();
    EXPECT_EQ(rasters(), 1u);
    size_t made = r.rasterisations();
    auto e = p->content->make("e");
    p->stage.root().addChild(e);
    p->present();
    EXPECT_EQ(r.rasterisations(), made) << "e was made before it was shown";
    e->removeFromParent();
    p->present();
    p->present();
    r.foresee({"a"});  // e, foreseen and shown but no longer, gives way
    p->present();
    r.finishRasters();
    EXPECT_EQ(rasters(), 1u);
    p->stage.root().addChild(a);
    p->present();
    EXPECT_EQ(r.rasterisations(), made + 1) << "a came from foreseeing it, nothing was made for the frame";
    EXPECT_EQ(at(150, 150), kBox);
}

// With the software renderer the thread keeps what it has made packed: a
// picture the budget dropped comes back at once, and is not made again.
TEST_F(RasterBudget, APictureTheBudgetDroppedComesBackFromItsPackWithoutBeingMadeAgain) {
    eng::Renderer& r = *p->renderer();
    r.rasteriseOnThread();
    auto& root = p->stage.root();
    std::vector<uint32_t> seen;
    for (auto& piece : {a, b, c}) {
        root.addChild(piece);
        p->present();
        seen.push_back(at(piece->x() + 20, piece->y() + 20));
        piece->removeFromParent();
    }
    ASSERT_EQ(r.madeOnThread(), 3u);
    ASSERT_LE(rasters(), 2u);  // a went for want of room
    EXPECT_EQ(r.packedCount(), 3u);
    root.addChild(a);
    p->present();
    EXPECT_FALSE(r.provisional());
    EXPECT_EQ(at(a->x() + 20, a->y() + 20), seen[0]);
    EXPECT_EQ(r.madeOnThread(), 3u);
    // Shown at a new size, it is drawn from its pack, scaled, at once, while
    // its own size is made.
    a->removeFromParent();
    c->setScale(2);
    root.addChild(c);
    p->present();
    EXPECT_TRUE(r.provisional());
    EXPECT_EQ(at(c->x() + 150, c->y() + 150), seen[2]);
    r.finishRasters();
    p->present();
    EXPECT_FALSE(r.provisional());
    EXPECT_EQ(r.madeOnThread(), 4u);
    EXPECT_EQ(at(c->x() + 150, c->y() + 150), seen[2]);
}

TEST_F(RasterBudget, APackedRasterUnpacksIntoRowsOfAnyPitchAndABrokenPackIsRefused) {
    eng::Rasteriser thread(*p->content, 1 << 20);
    thread.request("a", 50, 40, true);
    thread.wait("a", 50, 40);
    std::vector<eng::Rasteriser::Done> done;
    thread.collect(done);
    ASSERT_EQ(done.size(), 1u);
    auto packed = thread.packed("a", 50, 40);
    ASSERT_TRUE(packed);
    EXPECT_EQ(thread.packedNear("a", 50, 40), nullptr);  // no other size
    const int pitch = 50 * 4 + 24;
    std::vector<uint8_t> rows(static_cast<size_t>(pitch) * 40, 0xee);
    ASSERT_TRUE(eng::Rasteriser::unpackInto(*packed, rows.data(), pitch));
    for (int y = 0; y < 40; ++y) {
        EXPECT_EQ(std::memcmp(rows.data() + y * pitch, done[0].pixels.data() + y * 50, 50 * 4), 0) << "row " << y;
        EXPECT_EQ(rows[static_cast<size_t>(y * pitch + 50 * 4)], 0xee) << "row " << y;  // the padding is left alone
    }
    eng::Rasteriser::PackedRaster cut = *packed;
    cut.bytes.resize(cut.bytes.size() / 2);
    EXPECT_FALSE(eng::Rasteriser::unpackInto(cut, rows.data(), pitch));
    eng::Rasteriser::PackedRaster taller = *packed;
    taller.h = 41;
    std::vector<uint8_t> more(static_cast<size_t>(pitch) * 41);
    EXPECT_FALSE(eng::Rasteriser::unpackInto(taller, more.data(), pitch));
}

TEST_F(Render, FlatPicturesAreHeldAsRunsInAFractionOfTheirPixelsAndDrawnAlikeFaded) {
    // Two backgrounds of the whole output, a band of a second colour across
    // one, shown in turn and at half strength.
    for (auto [name, colour] : {std::pair{"sky1", "#c84"}, std::pair{"sky2", "#48c"}})
        content.write(std::string("pictures/") + name + ".svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">)") +
                                                                    R"(<rect width="1080" height="1920" fill=")" + colour +
                                                                    R"("/><rect y="600" width="1080" height="300" fill="#fff" opacity="0.5"/></svg>)");
    load(540, 960);
    eng::Renderer& r = *p->renderer();
    size_t before = r.heldBytes();
    auto first = p->content->make("sky1");
    first->setAlpha(0.5f);
    p->stage.root().addChild(first);
    p->present();
    EXPECT_EQ(at(600, 200), 0xff724e34u);  // half the sky over the stage's own colour
    first->removeFromParent();
    p->stage.root().addChild(p->content->make("sky2"));
    p->present();
    EXPECT_EQ(at(600, 750), 0xffa2c4e6u);  // the band, whole
    EXPECT_EQ(at(600, 200), 0xff4488ccu);
    // What they take, and what the budget counts.
    EXPECT_LT(r.heldBytes() - before, 540u * 960 * 4 / 10);
    EXPECT_EQ(r.rasterBytes(), r.heldBytes() - before);
}

TEST_F(Render, ALargePictureMadeAheadIsNeverDrawnBeforeItIsWhole) {
    content.picture("sky", 1080, 1920);
    load(540, 960);
    eng::Renderer& r = *p->renderer();
    r.rasteriseOnThread();
    r.rasteriseAhead({"sky"});
    // Frames go on while it is made; it is never drawn before it is whole.
    int frames = 0;
    while (r.rasterBytes() == 0 && frames < 2000) {
        p->present();
        ++frames;
        usleep(1000);
    }
    ASSERT_GT(r.rasterBytes(), 0u) << "the sky never arrived";
    size_t made = r.rasterisations();
    p->stage.root().addChild(p->content->make("sky"));
    p->present();
    EXPECT_EQ(r.rasterisations(), made);
    for (float y : {10.f, 960.f, 1910.f}) EXPECT_EQ(at(540, y), kBox) << y;
}

TEST_F(Render, TextLinesOutsideTheStageAreNotRenderedUntilTheyComeIntoIt) {
    load(540, 960);
    auto page = textPiece(40, 800, 400, "one\ntwo\nthree");
    page->setPosition(1200, 600);  // the next page of a guide, beside the screen
    p->stage.root().addChild(page);
    size_t before = p->renderer()->cached();
    p->present();
    EXPECT_EQ(p->renderer()->cached(), before);
    page->setPosition(100, 600);
    p->present();
    EXPECT_GT(p->renderer()->cached(), before);
}

TEST_F(Render, APictureOutsideTheClipIsNotMadeUntilItComesIntoView) {
    load(540, 960);
    // Beside the stage (the guide's next page), and below a window that
    // shows its pieces through a mask (a card scrolled out of the list).
    auto page = box(1200, 600);
    auto window = std::make_shared<eng::Piece>();
    window->setMask(Rect{0, 0, 400, 300});
    window->setPosition(300, 1000);
    auto card = box(0, 400);
    window->addChild(card);
    p->stage.root().addChild(page);
    p->stage.root().addChild(window);
    p->present();
    EXPECT_EQ(p->renderer()->rasterisations(), 0u);
    EXPECT_EQ(p->renderer()->cached(), 0u);
    card->setPosition(0, 250);  // scrolled partly into the window
    page->setPosition(100, 600);
    p->present();
    EXPECT_EQ(p->renderer()->rasterisations(), 1u);  // the one raster of both
    EXPECT_EQ(at(120, 620), kBox);
    EXPECT_EQ(at(310, 1260), kBox);
    EXPECT_EQ(at(310, 1310), kBackground);  // the rest of the card is still masked
}

TEST_F(Render, FadedPicturesLookTheSameThroughTheSoftwareRenderersShortcuts) {
    // A see-through frame with a wide clear middle (drawn by its parts),
    // faded, part of it beyond the stage's edge and part cut by a mask; an
    // opaque box faded over it; a whole frame and a line of text faded, one
    // not; a pill with solid rows between soft edges, cut by the stage's edge.
    content.write("pictures/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">)"
                                        R"(<rect x="20" y="20" width="560" height="560" fill="none" stroke="#3c8" stroke-width="40" opacity="0.7"/>)"
                                        R"(<circle cx="300" cy="300" r="40" fill="#fd2"/></svg>)");
    content.write("pictures/pill.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="400">)"
                                       R"(<rect x="0" y="10" width="500" height="380" rx="120" fill="#c3e"/></svg>)");
    auto frameOf = [](eng::Platform& pf, bool shortcuts) {
        pf.renderer()->softwareShortcuts(shortcuts);
        auto& root = pf.stage.root();
        auto floor = pf.content->make("box");
        floor->setScale(20);
        root.addChild(floor);
        struct Shown { float x, y, alpha; bool masked; };
        for (const Shown& s : {Shown{700, 200, 0.5f, false}, Shown{100, 900, 0.03f, true}, Shown{300, 1500, 1.f, false}}) {
            auto f = pf.content->make("frame");
            f->setPosition(s.x, s.y);
            f->setAlpha(s.alpha);
            if (s.masked) f->setMask({0, 0, 400, 250});
            root.addChild(f);
        }
        auto words = textPiece(60, 900, 200, "Faded words");
        words->setPosition(90.5f, 1200.25f);
        words->setAlpha(0.4f);
        root.addChild(words);
        auto plain = textPiece(60, 900, 200, "Plain words");
        plain->setPosition(-30.75f, 1350.5f);
        root.addChild(plain);
        auto pill = pf.content->make("pill");
        pill->setPosition(800, 1000);
        root.addChild(pill);
        auto over = pf.content->make("box");
        over->setPosition(600, 300);
        over->setScale(3);
        over->setAlpha(0.3f);
        root.addChild(over);
        pf.present();
    };
    expectAlikeWithAndWithoutShortcuts(frameOf);
}

TEST_F(Render, ScaledPicturesLookTheSameThroughTheSoftwareRenderersShortcuts) {
    // Pictures whose scale has animated through many sizes are drawn scaled
    // from a few rasters: a see-through frame faded and one not, an opaque
    // box faded.
    content.write("pictures/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">)"
                                        R"(<rect x="20" y="20" width="560" height="560" fill="#28c" stroke="#3c8" stroke-width="40" opacity="0.7"/></svg>)");
    auto framesOf = [](eng::Platform& pf, bool shortcuts) {
        pf.renderer()->softwareShortcuts(shortcuts);
        auto& root = pf.stage.root();
        auto floor = pf.content->make("box");
        floor->setScale(20);
        root.addChild(floor);
        struct Shown { const char* picture; float x, y, alpha; };
        std::vector<eng::PiecePtr> grown;
        for (const Shown& s : {Shown{"frame", 50, 100, 0.45f}, Shown{"frame", 500, 900, 1.f}, Shown{"box", 200, 1300, 0.6f}}) {
            auto piece = pf.content->make(s.picture);
            piece->setPosition(s.x, s.y);
            piece->setAlpha(s.alpha);
            root.addChild(piece);
            grown.push_back(piece);
        }
        for (float scale : {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.f, 0.77f}) {
            for (auto& piece : grown) piece->setScale(piece->picture() == "box" ? 4 * scale : scale);
            pf.present();
        }
    };
    expectAlikeWithAndWithoutShortcuts(framesOf);
}

TEST_F(Render, APictureWhoseScaleAnimatedIsRasterisedAtItsOwnSizeOnceItRests) {
    content.write("pictures/frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">)"
                                        R"(<circle cx="300" cy="300" r="280" fill="#fd2" stroke="#3c8" stroke-width="30"/></svg>)");
    auto shown = [&](float scale) {
        auto piece = p->content->make("frame");
        piece->setPosition(100, 300);
        piece->setScale(scale);
        p->stage.root().addChild(piece);
        return piece;
    };
    load(540, 960);
    auto grown = shown(0.5f);
    for (float scale : {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.f, 0.77f}) {
        grown->setScale(scale);
        p->present();
    }
    // Drawn scaled from a raster it has, until it has kept the size a while.
    size_t before = p->renderer()->rasterisations();
    for (int f = 0; f < 10; ++f) p->present();
    EXPECT_EQ(p->renderer()->rasterisations(), before);
    for (int f = 0; f < 10; ++f) p->present();
    EXPECT_EQ(p->renderer()->rasterisations(), before + 1);
    std::vector<uint32_t> rested;
    for (float y = 290; y < 780; y += 6)
        for (float x = 90; x < 580; x += 6) rested.push_back(at(x, y));
    load(540, 960);
    shown(0.77f);
    p->present();
    size_t i = 0;
    for (float y = 290; y < 780; y += 6)
        for (float x = 90; x < 580; x += 6, ++i) ASSERT_EQ(rested[i], at(x, y)) << x << ", " << y;
}
