// The end of the match: summon animations, claims, counts, vanishing cells,
// the outcome, the end panel and the restart, played through the driver.
#include <algorithm>
#include <map>
#include <memory>

#include "engine/svg.h"
#include "tests/driver.h"

namespace {

constexpr int kHeld[3] = {0, 99, 199};

// Who places what where: slot k of each player's squad goes on cells[k - 1].
struct Side {
    std::vector<int> squad, cells;
};

// A quiet layout: every claim falls on the margin, so each player ends with
// his eight monster cells and nothing more.
const Side kQuiet1{{10, 22, 6, 21, 31, 46, 34, 13}, {91, 92, 48, 145, 67, 60, 50, 147}};
const Side kQuiet2{{44, 47, 18, 19, 26, 43, 49, 51}, {105, 106, 74, 81, 88, 52, 46, 53}};
// The same with monster 3 in the middle of the board in place of monster 10.
const Side kStrong{{3, 22, 6, 21, 31, 46, 34, 13}, {91, 92, 48, 145, 67, 60, 50, 147}};

struct Match : ::testing::Test {
    std::unique_ptr<Driver> driver = std::make_unique<Driver>();
    Driver& d() { return *driver; }
    GameRoot& g() { return driver->root(); }

    static std::string slotPath(int player, int slot) {
        return player == 1 ? "insert_team1/insert_team1b/squadfieldA" + std::to_string(slot)
                           : "insert_team2/insert_team2b/squadfieldB" + std::to_string(slot);
    }
    // Enters a battle and waits for the coin; with `first` set, tries seeds
    // until that player begins.
    int begin(int arena, const std::vector<int>& squad1, const std::vector<int>& squad2, int first = 0) {
        for (uint64_t seed = 1;; ++seed) {
            Driver::Options o;
            o.seed = seed;
            driver = std::make_unique<Driver>(o);
            startBattle(d(), arena, squad1, squad2);
            d().advance(110);
            if (first == 0 || g().playerturn == first || seed > 40) return g().playerturn;
        }
    }
    int code(int n) { return g().cell(n)->currentFrame(); }
    eng::Clip& panel(int player) { return *(player == 1 ? g().insert_team1 : g().insert_team2)->asClip(); }
    void tapCell(int n) { d().tap("area" + std::to_string(n) + "/tile"); }
    // The player to move chooses his slot and places it on a cell.
    void place(int slot, int n) {
        int p = g().playerturn;
        int monster = (p == 1 ? g().array1 : g().array2)[static_cast<size_t>(slot) - 1];
        d().tap(slotPath(p, slot) + "/monster_" + std::to_string(monster));
        tapCell(n);
    }
    // Sixteen placements, each as soon as the next panel stands open: so the
    // sixteenth comes before the fifteenth's count.
    void playMatch(const Side& one, const Side& two) {
        int next[3] = {0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            int p = g().playerturn;
            const Side& s = p == 1 ? one : two;
            int k = next[p]++;
            ASSERT_EQ(panel(p).currentFrame(), 8) << "placement " << i + 1;
            place(k + 1, s.cells[static_cast<size_t>(k)]);
            ASSERT_EQ(g().turncount, i + 1);
            if (i < 15) advance(8);
        }
    }
    // Frames one by one, noting each new length of arena 11's list.
    std::vector<size_t> vanishSizes;
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (vanishSizes.empty() || vanishSizes.back() != g().vanish.size()) vanishSizes.push_back(g().vanish.size());
            d().advance(1);
        }
    }
    // In arena 11 a cell that has vanished takes no taps: the layout's cells
    // are put last in the vanishing order, keeping the drawn order otherwise.
    void keepInPlay(const Side& one, const Side& two) {
        std::stable_partition(g().vanish.begin(), g().vanish.end(), [&](int n) {
            auto in = [n](const Side& s) { return std::find(s.cells.begin(), s.cells.end(), n) != s.cells.end(); };
            return !in(one) && !in(two);
        });
    }
    int boardCellsOnStage() {
        int n = 0;
        for (auto& c : g().children()) n += c->className == "area_99";
        return n;
    }
    // The tallies of a board, read straight from the cell codes.
    std::pair<int, int> recount(const std::vector<int>& cells) {
        int one = 0, two = 0;
        for (int n : cells) {
            one += code(n) < 100;
            two += code(n) > 100;
        }
        return {one, two};
    }
};

TEST_F(Match, WholeMatchesEndOnTheirOutcomeAndStayOnTheEndFrame) {
    struct Case { int arena; Side one, two; int outcome, end, win1, win2; };
    const Case cases[] = {
        {1, kStrong, kQuiet2, 20, 39, -1, 8},
        {6, kQuiet2, kStrong, 40, 59, 8, -1},
        {1, kQuiet1, kQuiet2, 60, 80, 8, 8},
        // Arena 10 counts one cell in two: every monster and claim on the other.
        {10, {{5, 10, 20, 22, 26, 28, 4, 6}, {62, 64, 66, 75, 77, 79, 53, 47}},
         {{30, 34, 41, 43, 44, 47, 9, 21}, {90, 49, 51, 88, 60, 81, 144, 146}}, 60, 80, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("arena " + std::to_string(c.arena) + ", outcome " + std::to_string(c.outcome));
        begin(c.arena, c.one.squad, c.two.squad);
        playMatch(c.one, c.two);
        int mover = 3 - g().playerturn;  // the sixteenth placement's player
        d().advance(34 - 8);  // the fifteenth's count: it does not end the match
        EXPECT_EQ(g().turncount, 16);
        EXPECT_LE(g().sectionFrame(), 16);
        d().advance(8);  // the sixteenth's count ends it
        EXPECT_EQ(g().turncount, 17);
        EXPECT_EQ(g().sectionFrame(), c.outcome);
        EXPECT_EQ(g().playing, 0);
        EXPECT_EQ(panel(mover).sectionFrame(), 9);  // the open panel slides out
        EXPECT_EQ(g().insert_team3->asClip()->currentFrame(), 2);
        if (c.win1 >= 0) { EXPECT_EQ(g().win1, c.win1); }
        if (c.win2 >= 0) { EXPECT_EQ(g().win2, c.win2); }
        EXPECT_EQ(c.outcome == 20, g().win1 > g().win2);
        EXPECT_EQ(c.outcome == 40, g().win2 > g().win1);
        EXPECT_EQ(g().status_a->text(), std::to_string(g().win1));
        EXPECT_EQ(g().status_b->text(), std::to_string(g().win2));
        EXPECT_EQ(g().info[static_cast<size_t>(g().monsterselect)]->parent(), nullptr);  // no card
        for (int n : GameRoot::boardCells()) {
            eng::Clip* cell = g().cell(n);
            int cc = cell->currentFrame();
            float alpha = cc == 100 ? 0.3f : (cc == 98 || cc == 198) ? 0.2f : 1.f;
            EXPECT_FLOAT_EQ(cell->alpha(), alpha) << n;
            if (c.outcome == 20) { EXPECT_FALSE(cc > 100 && cc != 198) << n; }
            if (c.outcome == 40) { EXPECT_FALSE(cc < 100 && cc != 98) << n; }
            if (c.outcome == 60) { EXPECT_TRUE(cc != 98 && cc != 198) << n; }
        }
        d().advance(200);
        EXPECT_EQ(g().sectionFrame(), c.end);
        EXPECT_FALSE(g().isPlaying());
        EXPECT_EQ(g().currentSection(), GameRoot::battleSection(c.arena));
        EXPECT_EQ(g().Channel1.sound(), "music_win");
        auto& log = d().platform().audio->log;
        int wins = 0;
        for (auto& call : log) wins += call.op == "play" && call.sound == "music_win" && call.loops == 1;
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(played(d()).back(), "music_win");
    }
}

TEST_F(Match, TheWinnersSummonsLoopOnAndTheLosersEndWithTheirCells) {
    begin(1, kStrong.squad, kQuiet2.squad);
    playMatch(kStrong, kQuiet2);
    d().advance(120);
    ASSERT_EQ(g().sectionFrame(), 39);
    EXPECT_EQ(code(105), 198);
    EXPECT_EQ(g().cell(105)->child("summon"), nullptr);
    auto summon = g().cell(91)->child("summon");
    ASSERT_TRUE(summon);
    int f = summon->asClip()->currentFrame();
    EXPECT_GE(f, 36);
    d().advance(46);  // one whole idle loop: 36 to 81, and 82 is 36 again
    EXPECT_EQ(summon->asClip()->currentFrame(), f);
    EXPECT_TRUE(summon->asClip()->isPlaying());
}

TEST_F(Match, ClaimsReachTheBoardsEdgesAndCornersButNeverWrap) {
    struct Case { int monster, origin; std::vector<int> taken; };
    const Case cases[] = {
        {4, 53, {}},                           // the margin to the right, not the next row
        {3, 102, {103, 89, 117}},              // 95, the end of the row above, stays
        {9, 151, {}},
        {40, 53, {}},
        {33, 46, {}},
        {17, 46, {47, 48, 60, 74, 61, 76}},
        {14, 46, {47, 60}},
    };
    for (int first : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE("monster " + std::to_string(c.monster) + " on " + std::to_string(c.origin) +
                         " for player " + std::to_string(first));
            // Both squads hold the monster in slot 1: whoever begins places it.
            std::vector<int> squad{c.monster, 10, 22, 44, 47, 6, 21, 31};
            ASSERT_EQ(begin(1, squad, squad, first), first);
            place(1, c.origin);
            d().advance(29);
            for (int n : GameRoot::boardCells()) {
                bool taken = std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end();
                int want = n == c.origin ? (first == 1 ? 0 : 100) + c.monster : taken ? kHeld[first] : 100;
                EXPECT_EQ(code(n), want) << n;
            }
            EXPECT_EQ(played(d()).back(), "sound_woosh");
            d().advance(5);
            EXPECT_EQ(g().status_a->text(), std::to_string(first == 1 ? 1 + c.taken.size() : 0));
            EXPECT_EQ(g().status_b->text(), std::to_string(first == 2 ? 1 + c.taken.size() : 0));
        }
}

TEST_F(Match, AClaimTakesEmptyAndOpposingHeldCellsOnly) {
    int p = begin(1, {3, 10, 22, 44, 47, 6, 21, 31}, {3, 10, 22, 44, 47, 6, 21, 31});
    int q = 3 - p;
    // Around cell 91 monster 3 targets 90, 92, 78, 104, 76 and 106.
    g().cell(90)->gotoAndStop(kHeld[q]);
    g().cell(92)->gotoAndStop(kHeld[p]);
    g().cell(78)->gotoAndStop(p == 1 ? 98 : 198);
    g().cell(76)->gotoAndStop(q == 1 ? 98 : 198);
    place(2, 104);  // the mover's monster 10 on one of the targets
    d().advance(8);
    place(2, 106);  // and the other player's
    d().advance(8);
    place(1, 91);
    d().advance(29);
    EXPECT_EQ(code(90), kHeld[p]);
    EXPECT_EQ(code(92), kHeld[p]);
    EXPECT_EQ(code(78), p == 1 ? 98 : 198);
    EXPECT_EQ(code(76), q == 1 ? 98 : 198);
    EXPECT_EQ(code(104), (p == 1 ? 0 : 100) + 10);
    EXPECT_EQ(code(106), (q == 1 ? 0 : 100) + 10);
    // The burst shows only the one cell taken: 90, the first target.
    auto summon = g().cell(91)->child("summon");
    ASSERT_TRUE(summon);
    std::vector<bool> shown;
    for (int k = 1; k <= 6; ++k) shown.push_back(summon->child("claim_" + std::to_string(k))->visible());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(Match, OverlappingClaimsGoToTheLaterFrameThirtyAndFieldDoesNotMoveThem) {
    // Monster 31 claims the cell to its right, monster 46 the one to its left:
    // placed on 90 and 92 they share 91.
    int p = begin(1, {31, 46, 10, 22, 44, 47, 6, 21}, {46, 31, 10, 22, 44, 47, 6, 21});
    int q = 3 - p;
    place(1, p == 1 ? 90 : 92);
    d().advance(8);
    place(1, q == 1 ? 90 : 92);  // before the first animation's frame 30
    tapCell(120);                // field moves; the claims do not
    EXPECT_EQ(g().field, 120);
    d().advance(21);
    EXPECT_EQ(code(91), kHeld[p]);
    EXPECT_EQ(code(121), 100);
    d().advance(8);
    EXPECT_EQ(code(91), kHeld[q]);
    EXPECT_EQ(code(89), 100);
    EXPECT_EQ(code(93), 100);
}

TEST_F(Match, EverySummonSoundsAndCountsThoseWithoutAPatternMakeNoWoosh) {
    // Monster 42 has no class of its own but claims its two diagonal cells;
    // monster 22 has none and claims nothing.
    int p = begin(1, {42, 22, 10, 44, 47, 6, 21, 31}, {42, 22, 10, 44, 47, 6, 21, 31});
    auto& log = d().platform().audio->log;
    place(1, 91);
    EXPECT_EQ(g().cell(91)->child("summon")->className, GameRoot::summonClass(42, p));
    d().advance(1);
    EXPECT_EQ(played(d()).back(), "sound_summon");
    d().advance(28);
    EXPECT_EQ(code(76), kHeld[p]);
    EXPECT_EQ(code(106), kHeld[p]);
    EXPECT_EQ(played(d()).back(), "sound_woosh");
    d().advance(5);
    EXPECT_EQ(p == 1 ? g().win1 : g().win2, 3);
    // The other player's monster 22: sound, no claims, no woosh, still a count.
    place(2, 50);
    size_t before = log.size();
    d().advance(34);
    std::vector<std::string> effects;
    for (size_t i = before; i < log.size(); ++i) effects.push_back(log[i].sound);
    EXPECT_EQ(effects, std::vector<std::string>{"sound_summon"});
    EXPECT_EQ(p == 1 ? g().win2 : g().win1, 1);
    EXPECT_EQ(code(49), 100);
    EXPECT_EQ(code(51), 100);
}

TEST_F(Match, ArenaElevenLosesOneCellAtEveryCountFrom63To48) {
    begin(11, kQuiet1.squad, kQuiet2.squad);
    keepInPlay(kQuiet1, kQuiet2);
    std::map<int, float> home;
    for (int n : GameRoot::boardCells()) home[n] = g().cell(n)->x();
    const std::vector<int> order = g().vanish;
    playMatch(kQuiet1, kQuiet2);
    advance(60);
    // One cell at each count, head first: 63 cells at the first, 48 at the sixteenth.
    std::vector<size_t> want;
    for (size_t k = 64; k >= 48; --k) want.push_back(k);
    EXPECT_EQ(vanishSizes, want);
    EXPECT_EQ(std::vector<int>(order.begin() + 16, order.end()), g().vanish);
    for (size_t k = 0; k < 64; ++k)
        EXPECT_FLOAT_EQ(g().cell(order[k])->x(), home[order[k]] - (k < 16 ? 2000 : 0)) << k;
    // The ending count counted only the 48 cells left: the outcome's codes
    // count alike, since beaten cells count for their player.
    std::pair<int, int> left = recount(g().vanish);
    EXPECT_EQ(g().win1, left.first);
    EXPECT_EQ(g().win2, left.second);
    EXPECT_EQ(g().status_a->text(), std::to_string(left.first));
    d().advance(60);
    // Vanished cells are marked like the rest, off the board.
    for (size_t k = 0; k < 16; ++k) {
        eng::Clip* c = g().cell(order[k]);
        if (c->currentFrame() == 100) { EXPECT_FLOAT_EQ(c->alpha(), 0.3f); }
    }
    d().tap("insert_team3/insert_team3b/restart");
    EXPECT_EQ(boardCellsOnStage(), 0);
}

TEST_F(Match, ACountAfterTheEndRewritesTheTextsAndNothingElse) {
    begin(1, kQuiet1.squad, kQuiet2.squad);
    playMatch(kQuiet1, kQuiet2);
    d().advance(40);
    ASSERT_EQ(g().turncount, 17);
    d().advance(60);
    ASSERT_EQ(g().sectionFrame(), 80);
    int endPanel = g().insert_team3->asClip()->currentFrame();
    size_t sounds = d().platform().audio->log.size();
    g().cell(120)->gotoAndStop(199);
    g().countPlacement(15);  // a late count, even one of the sixteenth, ends nothing
    g().countPlacement(16);
    EXPECT_EQ(g().status_b->text(), "9");
    EXPECT_EQ(g().win2, 9);
    EXPECT_EQ(g().turncount, 17);
    EXPECT_EQ(g().sectionFrame(), 80);
    EXPECT_EQ(g().insert_team3->asClip()->currentFrame(), endPanel);
    EXPECT_EQ(panel(1).currentFrame(), 1);
    EXPECT_EQ(panel(2).currentFrame(), 1);
    EXPECT_EQ(d().platform().audio->log.size(), sounds);
    // The count of the random arena, never run in a battle, does nothing.
    g().check(12);
    EXPECT_EQ(g().win2, 9);
}

TEST_F(Match, AfterTheEndTheBoardTakesNoTapsAndTheRestartWorksOnlyFromTheEndFrame) {
    begin(1, kQuiet1.squad, kQuiet2.squad);
    playMatch(kQuiet1, kQuiet2);
    d().advance(34);
    ASSERT_EQ(g().sectionFrame(), 60);
    // Between the outcome and the end frame the restart does nothing.
    d().advance(12);
    d().tap("insert_team3/insert_team3b/restart");
    EXPECT_EQ(g().currentSection(), "game");
    // An empty cell is not raised over the end panel any more.
    size_t top = g().children().size();
    auto topPiece = g().children().back();
    tapCell(120);
    EXPECT_EQ(g().children().back(), topPiece);
    EXPECT_EQ(g().children().size(), top);
    EXPECT_NE(g().field, 120);
    d().advance(20);
    ASSERT_EQ(g().sectionFrame(), 80);
    d().focusLost();
    d().focusRegained();
    EXPECT_FALSE(g().Channel1.playing());  // nothing comes back with the focus
    d().tap("insert_team3/insert_team3b/restart");
    EXPECT_EQ(g().currentSection(), "title");
    EXPECT_EQ(g().sectionFrame(), 1);
    EXPECT_EQ(g().playing, 1);
    EXPECT_EQ(g().Channel1.sound(), "music_evolution");
    EXPECT_EQ(boardCellsOnStage(), 0);
    EXPECT_EQ(g().turncount, 17);  // the restart resets no match state
    // The panel has gone with the section: a second tap finds no button.
    EXPECT_THROW(d().tap("insert_team3/insert_team3b/restart"), DriverError);
    EXPECT_TRUE(g().Channel1.playing());
}

TEST_F(Match, TwoMatchesInARowBeginAlikeWithSixtyFourCells) {
    begin(11, kQuiet1.squad, kQuiet2.squad);
    keepInPlay(kQuiet1, kQuiet2);
    EXPECT_EQ(boardCellsOnStage(), 64);
    playMatch(kQuiet1, kQuiet2);
    d().advance(160);
    d().tap("insert_team3/insert_team3b/restart");
    for (int arena : {11, 3}) {
        SCOPED_TRACE(arena);
        startBattle(d(), arena, kQuiet2.squad, kQuiet1.squad);
        EXPECT_EQ(boardCellsOnStage(), 64);
        if (arena == 11) { EXPECT_EQ(g().vanish.size(), 64u); }
        for (int n : GameRoot::boardCells()) {
            eng::Clip* c = g().cell(n);
            EXPECT_EQ(c->currentFrame(), 100);
            EXPECT_FLOAT_EQ(c->alpha(), 1);
            EXPECT_FLOAT_EQ(c->x(), 60 + ((n - 46) % 14) * 120.f);
            EXPECT_EQ(c->handlerCount(eng::InputKind::Tap), 1u);
        }
        EXPECT_EQ(g().insert_team3->asClip()->currentFrame(), 1);
        EXPECT_EQ(g().find("insert_team3/insert_team3b/restart")->handlerCount(eng::InputKind::Tap), 0u);
        keepInPlay(kQuiet2, kQuiet1);
        d().advance(110);
        playMatch(kQuiet2, kQuiet1);
        d().advance(160);
        // Arena 3 leaves out the corners: of the quiet layouts' cells it counts
        // three of player 1's and four of player 2's.
        EXPECT_EQ(g().sectionFrame(), arena == 11 ? 80 : 59);
        EXPECT_EQ(boardCellsOnStage(), 64);
        d().tap("insert_team3/insert_team3b/restart");
        EXPECT_EQ(boardCellsOnStage(), 0);
    }
}

TEST_F(Match, TheArenasUncountedCellsAreVeiledFromTheFirstFrame) {
    for (int arena : {1, 10, 11, 2}) {
        startBattle(d(), arena);
        int veiled = 0;
        for (int n : GameRoot::boardCells()) veiled += g().cell(n)->child("outside") != nullptr;
        EXPECT_EQ(veiled, arena == 10 ? 32 : arena == 2 ? 14 : 0) << arena;
    }
    EXPECT_TRUE(g().cell(50)->child("outside"));
    EXPECT_FALSE(g().cell(49)->child("outside"));
}

TEST_F(Match, TheRestartLeadsToATitleFromWhichTheNextMatchBegins) {
    // The whole way by taps: menu, arena, random squads, ready, battle, end.
    auto toBattle = [this](int arena) {
        d().tap("pergament_title/title_start");
        d().advance(33);
        ASSERT_EQ(g().currentSection(), "field");
        EXPECT_EQ(g().fieldselect, 0);
        d().tap("fieldbutton_" + std::to_string(arena));
        d().tap("btn_select");
        ASSERT_EQ(g().currentSection(), "deck");
        d().tap("random_a");
        d().tap("random_b");
        d().advance(10);
        d().tap("ready/readyc/bereit");
        d().advance(10);
        d().tap("ready/readyb/ready_start");
        d().advance(6);
        ASSERT_EQ(g().currentSection(), GameRoot::battleSection(arena));
        d().advance(110);
    };
    auto playToEnd = [this] {
        int next[3] = {0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            int p = g().playerturn;
            place(++next[p], 46 + 2 * i + (i / 4) * 6);  // two cells apart, every other row
            d().advance(10);
        }
        d().advance(100);
    };
    d().advance(66);
    toBattle(4);
    playToEnd();
    ASSERT_EQ(g().turncount, 17);
    d().tap("insert_team3/insert_team3b/restart");
    ASSERT_EQ(g().currentSection(), "title");
    EXPECT_EQ(g().sectionFrame(), 1);
    // The title menu works from the frame the restart stops on.
    toBattle(9);
    EXPECT_EQ(boardCellsOnStage(), 64);
    EXPECT_EQ(g().turncount, 0);
    playToEnd();
    EXPECT_EQ(g().turncount, 17);
    int end = g().sectionFrame();
    EXPECT_TRUE(end == 39 || end == 59 || end == 80) << end;
}

TEST(MatchArt, HeldCellsOfTheTwoPlayersDifferInLightnessNotOnlyInHue) {
    auto lightness = [](const std::string& name) {
        auto svg = eng::SvgPicture::load(Driver::defaultContentDir() + "/pictures/" + name + ".svg");
        double sum = 0;
        auto px = svg->rasterise(60, 60);
        for (uint32_t p : px) sum += 0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255);
        return sum / static_cast<double>(px.size());
    };
    EXPECT_GT(std::abs(lightness("cell_held1") - lightness("cell_held2")), 60.0);
    EXPECT_GT(std::abs(lightness("cell_beaten1") - lightness("cell_beaten2")), 40.0);
}

}  // namespace
