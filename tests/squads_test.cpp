// The squad screen: squads and budgets, random squads, the ready dialog, the
// library strip and the enlarged card view, driven by taps as the players would.
#include <algorithm>
#include <numeric>
#include <set>

#include "tests/driver.h"

namespace {

constexpr float kWindowTop = 680, kWindowBottom = 1600;  // the library strip's window on the screen

struct Squads : ::testing::Test {
    Driver d;
    GameRoot& g = d.root();

    Squads() : Squads(1) {}
    explicit Squads(uint64_t seed) : d(Driver::Options{seed}) {}
    void SetUp() override { enterSquadScreen(); }

    // The arena choice's confirm: an arena chosen, the root stopped on "deck" frame 1.
    void enterSquadScreen(int arena = 1) {
        d.jump("field", 1, false);
        g.showfield(arena);
        g.fieldgo();
    }
    static std::string slotPath(int player, int k) {
        return std::string(player == 1 ? "squad1/squadfieldA" : "squad2/squadfieldB") + std::to_string(k);
    }
    int slot(int player, int k) { return g.squadSlot(player, k).currentFrame(); }
    std::vector<int> slots(int player) {
        std::vector<int> v;
        for (int k = 1; k <= 8; ++k) v.push_back(slot(player, k));
        return v;
    }
    eng::PiecePtr thumb(int n) { return d.piece("deck_window/bibliothek/monster_" + std::to_string(n)); }
    float stripY() { return g.bibliothek->y(); }

    // A finger on the strip's left edge, in the window below where the ready
    // dialog stands, moved by dy in strokes.
    void dragStrip(float dy) {
        const float x = g.bibliothek->x() + 1;
        while (dy != 0) {
            float step = std::clamp(dy, -350.f, 350.f);
            float y0 = step < 0 ? 1590.f : 1240.f;
            d.stage().pointerDown(x, y0);
            for (int i = 1; i <= 8; ++i) d.stage().pointerMove(x, y0 + step * static_cast<float>(i) / 8);
            d.stage().pointerUp(x, y0 + step);
            dy -= step;
        }
    }
    // Selects a monster as a player does: from the shelf (scrolled into the
    // window if need be) or from the squad slot that shows it.
    void pick(int n) {
        for (int p = 1; p <= 2; ++p)
            for (int k = 1; k <= 8; ++k)
                if (slot(p, k) == n) return d.tap(slotPath(p, k) + "/monster_" + std::to_string(n));
        float x = 0, y = 0;
        d.centreOf("deck_window/bibliothek/monster_" + std::to_string(n), x, y);
        if (y < kWindowTop + 600 || y > kWindowBottom - 100) dragStrip(1400 - y);
        d.tap("deck_window/bibliothek/monster_" + std::to_string(n));
        ASSERT_EQ(g.monsterselect, n) << "monster " << n << " could not be picked";
    }
    void add(int player) { d.tap(player == 1 ? "btn_add1" : "btn_add2"); }
    void removeShown() { d.tap("btn_remove"); }
    void randomFill(int player) { d.tap(player == 1 ? "random_a" : "random_b"); }
    void build(int player, const std::vector<int>& monsters) {
        for (int n : monsters) {
            pick(n);
            add(player);
        }
    }
    int budgetShown(int player) { return std::stoi((player == 1 ? g.budget1 : g.budget2)->text()); }
    eng::Clip& dialog() { return *g.ready->asClip(); }
    bool dialogShown() { return g.ready->parent() == &g; }
    static int costOf(const std::vector<int>& v) {
        return std::accumulate(v.begin(), v.end(), 0, [](int s, int n) { return s + GameRoot::cost(n); });
    }

    // What must hold after every squad change.
    void expectSquadRules() {
        std::vector<int> all = g.randomarray;
        for (int p = 1; p <= 2; ++p) {
            const std::vector<int>& list = g.squad(p);
            ASSERT_LE(list.size(), 8u);
            EXPECT_EQ(g.points(p), 25 - costOf(list)) << "player " << p;
            EXPECT_EQ(budgetShown(p), g.points(p));
            std::multiset<int> shown;
            for (int v : slots(p))
                if (v != 100) shown.insert(v);
            EXPECT_EQ(shown, std::multiset<int>(list.begin(), list.end())) << "player " << p << "'s slots";
            all.insert(all.end(), list.begin(), list.end());
        }
        std::sort(all.begin(), all.end());
        std::vector<int> every(51);
        std::iota(every.begin(), every.end(), 1);
        ASSERT_EQ(all, every) << "the pool and the squads hold each monster once";
        for (int n = 1; n <= 51; ++n) {
            bool inSquad = std::count(g.array1.begin(), g.array1.end(), n) + std::count(g.array2.begin(), g.array2.end(), n);
            EXPECT_FLOAT_EQ(thumb(n)->width(), inSquad ? 0 : 195) << "thumbnail " << n;
        }
    }
};

const std::vector<int> kEight1{1, 2, 4, 5, 7, 8, 9, 13};         // 25 points
const std::vector<int> kEight2{11, 14, 15, 16, 18, 19, 20, 21};  // 24 points

TEST_F(Squads, TheScreenStartsEmptyWithFullBudgetsAndTheEmptyCard) {
    EXPECT_EQ(g.currentSection(), "deck");
    EXPECT_FALSE(g.isPlaying());
    EXPECT_EQ(g.monsterselect, 0);
    EXPECT_EQ(g.monsterattack, 0);
    EXPECT_EQ(budgetShown(1), 25);
    EXPECT_EQ(budgetShown(2), 25);
    EXPECT_EQ(g.coinflip, (std::vector<int>{15, 16}));
    std::vector<int> pool(51);
    std::iota(pool.begin(), pool.end(), 1);
    EXPECT_EQ(g.randomarray, pool);
    EXPECT_EQ(slots(1), std::vector<int>(8, 100));
    EXPECT_EQ(slots(2), std::vector<int>(8, 100));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(g.children().back(), g.info[0]);
    EXPECT_FLOAT_EQ(g.info[0]->x(), 68);
    EXPECT_FLOAT_EQ(g.info[0]->y(), 52);
    EXPECT_FLOAT_EQ(g.bibliothek->x(), 244.550003f);
    EXPECT_FLOAT_EQ(g.bibliothek->y(), 681.349976f);
    for (int n = 1; n <= 51; ++n) EXPECT_FLOAT_EQ(thumb(n)->width(), 195) << n;
    // Add, remove and a tap on the empty card do nothing before a monster is shown.
    add(1);
    removeShown();
    d.tap("info_0");
    EXPECT_TRUE(g.array1.empty());
    EXPECT_EQ(budgetShown(1), 25);
    EXPECT_EQ(g.scrollplate->parent(), nullptr);
}

TEST_F(Squads, AnAddFillsTheFirstEmptySlotAndARemoveLeavesItsGap) {
    build(1, {5, 7, 9});
    EXPECT_EQ(g.array1, (std::vector<int>{5, 7, 9}));
    pick(5);  // from its slot: its thumbnail is hidden
    EXPECT_EQ(g.children().back(), g.info[5]);
    removeShown();
    EXPECT_EQ(g.array1, (std::vector<int>{7, 9}));
    EXPECT_EQ(g.randomarray.back(), 5);
    build(1, {11});
    EXPECT_EQ(slots(1), (std::vector<int>{11, 7, 9, 100, 100, 100, 100, 100}));
    EXPECT_EQ(g.array1, (std::vector<int>{7, 9, 11}));
    EXPECT_EQ(budgetShown(1), 25 - 3 - 3 - 4);
    expectSquadRules();
}

TEST_F(Squads, AnAddWithinTheBudgetsLastPointIsTakenAndThenOnlyFreeMonstersFit) {
    build(1, {3, 17, 12, 33});  // 6 + 6 + 5 + 5
    build(1, {4});              // 3 points: exactly what is left
    EXPECT_EQ(g.player1points, 0);
    EXPECT_EQ(budgetShown(1), 0);
    build(1, {1});              // 4 points: refused
    EXPECT_EQ(g.array1.size(), 5u);
    EXPECT_FLOAT_EQ(thumb(1)->width(), 195);
    build(1, {10});             // free
    EXPECT_EQ(g.array1.back(), 10);
    expectSquadRules();
}

TEST_F(Squads, AFullSquadRefusesEveryAddATakeOverToo) {
    build(1, kEight1);
    build(2, {22});
    auto before = g.randomarray;
    build(1, {44});  // a free monster from the shelf
    pick(22);        // a monster of the other squad
    add(1);
    EXPECT_EQ(g.array1, kEight1);
    EXPECT_EQ(g.array2, std::vector<int>{22});
    EXPECT_EQ(g.randomarray, before);
    EXPECT_EQ(g.player1points, 0);
    expectSquadRules();
}

TEST_F(Squads, ATakeOverMovesTheMonsterAndItsCostAndLeavesAGapInTheLoserSlots) {
    build(1, {5, 12, 9});
    auto pool = g.randomarray;
    pick(12);  // in player 1's second slot
    add(2);
    EXPECT_EQ(g.array1, (std::vector<int>{5, 9}));
    EXPECT_EQ(g.array2, std::vector<int>{12});
    EXPECT_EQ(slots(1), (std::vector<int>{5, 100, 9, 100, 100, 100, 100, 100}));
    EXPECT_EQ(slot(2, 1), 12);
    EXPECT_EQ(g.player1points, 25 - 3 - 3);
    EXPECT_EQ(g.player2points, 25 - 5);
    EXPECT_EQ(g.randomarray, pool);
    // Adding it again to its own squad is refused.
    pick(12);
    add(2);
    EXPECT_EQ(g.array2, std::vector<int>{12});
    expectSquadRules();
}

TEST_F(Squads, ARemoveOfAMonsterInNeitherSquadChangesNothing) {
    build(1, {5});
    auto pool = g.randomarray;
    pick(6);
    removeShown();
    EXPECT_EQ(g.array1, std::vector<int>{5});
    EXPECT_EQ(g.randomarray, pool);
    EXPECT_EQ(g.player1points, 22);
    expectSquadRules();
}

TEST_F(Squads, ASlotOnItsMonsterSelectsItOncePerTapAndAnEmptySlotSelectsNothing) {
    build(2, {8});
    d.tap(slotPath(2, 2));  // empty
    EXPECT_EQ(g.monsterselect, 8);
    pick(9);
    g.squadSlot(2, 1).gotoAndStop(9);
    g.squadSlot(2, 1).gotoAndStop(8);
    d.tap(slotPath(2, 1) + "/monster_8");
    EXPECT_EQ(g.monsterselect, 8);
    EXPECT_EQ(d.piece(slotPath(2, 1) + "/monster_8")->handlerCount(eng::InputKind::Tap), 1u);
}

// Long random sequences of taps keep every squad rule: budgets, the pool, the slots.
struct SquadsOverSeeds : Squads, ::testing::WithParamInterface<uint64_t> {
    SquadsOverSeeds() : Squads(GetParam()) {}
};

TEST_P(SquadsOverSeeds, AnySequenceOfAddsRemovesTakeOversAndRandomFillsKeepsTheRules) {
    eng::Random dice(GetParam() * 7919);
    for (int step = 0; step < 120; ++step) {
        int n = 1 + static_cast<int>(dice.next() * 51);
        double what = dice.next();
        if (what < 0.06) {
            randomFill(1 + (step % 2));
        } else {
            pick(n);
            if (what < 0.45) add(1);
            else if (what < 0.8) add(2);
            else removeShown();
        }
        expectSquadRules();
        if (HasFailure()) FAIL() << "after step " << step;
    }
}
INSTANTIATE_TEST_SUITE_P(Seeds, SquadsOverSeeds, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_P(SquadsOverSeeds, ARandomFillAlwaysGivesEightWithinBudgetWithoutGapsAndSparesTheOtherSquad) {
    // Empty, then full, then with the other squad holding the eight cheapest.
    const std::vector<int> cheapest{10, 22, 44, 47, 6, 21, 31, 34};
    for (int round = 0; round < 3; ++round) {
        if (round == 2) {
            enterSquadScreen();
            build(2, cheapest);
        }
        auto other = g.array2;
        auto otherSlots = slots(2);
        randomFill(1);
        ASSERT_EQ(g.array1.size(), 8u) << "round " << round;
        EXPECT_EQ(slots(1), g.array1) << "slots 1 to 8 in the list's order";
        EXPECT_LE(costOf(g.array1), 25);
        EXPECT_EQ(g.array2, other);
        EXPECT_EQ(slots(2), otherSlots);
        EXPECT_EQ(g.monsterselect, g.array1.back());
        EXPECT_EQ(g.info[static_cast<size_t>(g.array1.back())]->parent(), &g);
        if (round == 2) {
            for (int n : cheapest) EXPECT_EQ(std::count(g.array1.begin(), g.array1.end(), n), 0);
        }
        expectSquadRules();
    }
}

// ---- The ready dialog ----

struct Ready : Squads {
    void bothFull() {
        build(1, kEight1);
        build(2, kEight2);
    }
    void toFirstStop() {
        bothFull();
        d.advance(10);
    }
    void toSecondStop() {
        toFirstStop();
        d.tap("ready/readyc/bereit");
        d.advance(10);
    }
};

TEST_F(Ready, ItComesInWhenTheSecondSquadIsFullAndWaitsForReadyThenStartOrBack) {
    build(1, kEight1);
    build(2, std::vector<int>(kEight2.begin(), kEight2.end() - 1));
    EXPECT_FALSE(dialogShown());
    build(2, {kEight2.back()});
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(g.children().back(), g.ready);
    EXPECT_FLOAT_EQ(g.ready->x(), 75);
    EXPECT_FLOAT_EQ(g.ready->y(), 3170);
    EXPECT_EQ(dialog().currentFrame(), 1);
    d.advance(10);
    EXPECT_EQ(dialog().currentFrame(), 7);
    EXPECT_FALSE(dialog().isPlaying());
    d.tap("ready/readyc/bereit");
    d.advance(10);
    EXPECT_EQ(dialog().currentFrame(), 15);
    d.tap("ready/readyb/ready_back");
    d.advance(10);
    EXPECT_EQ(dialog().currentFrame(), 29);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(g.array1, kEight1);
    EXPECT_EQ(g.array2, kEight2);
    EXPECT_EQ(g.player1points, 0);
    EXPECT_EQ(g.player2points, 1);
}

TEST_F(Ready, StartPlaysTheGongAndTheChosenArenaBeginsWhenTheDialogReachesItsEnd) {
    g.fieldselect = 7;
    toSecondStop();
    d.tap("ready/readyb/ready_start");
    EXPECT_EQ(played(d).back(), "sound_gong");
    EXPECT_EQ(dialog().currentFrame(), 16);
    d.advance(5);
    EXPECT_EQ(g.currentSection(), "deck");
    d.advance(1);
    EXPECT_EQ(g.currentSection(), "game7");
    EXPECT_EQ(dialog().currentFrame(), 22);
    EXPECT_FALSE(dialogShown()) << "the dialog leaves once the battle has begun";
}

TEST_F(Ready, AnyRemoveWhileTheDialogIsShownEitherWithdrawsItOrKeepsTheBattleFromAShortSquad) {
    // Where the dialog stands when a squad monster is removed, and where it goes.
    struct Case { const char* when; int taps; int frames; int frameAfter; };
    for (Case c : {Case{"first stop", 0, 10, 30}, Case{"second stop", 1, 10, 30}, Case{"on its way in", 0, 3, 4}}) {
        SCOPED_TRACE(c.when);
        enterSquadScreen();
        bothFull();
        d.advance(c.frames);
        if (c.taps) {
            d.tap("ready/readyc/bereit");
            d.advance(10);
        }
        pick(kEight1[0]);
        removeShown();
        EXPECT_EQ(dialog().currentFrame(), c.frameAfter);
        d.advance(30);
        EXPECT_FALSE(dialogShown() && dialog().currentFrame() != 7) << "withdrawn and gone, or waiting again";
        EXPECT_EQ(g.currentSection(), "deck");
    }
    // A remove after start: the dialog goes back at its end instead of starting the battle.
    enterSquadScreen();
    toSecondStop();
    d.tap("ready/readyb/ready_start");
    d.advance(2);
    pick(kEight2[3]);
    removeShown();
    d.advance(4);
    EXPECT_EQ(g.currentSection(), "deck");
    EXPECT_EQ(dialog().currentFrame(), 30);
    d.advance(10);
    EXPECT_FALSE(dialogShown());
    // The eighth monster again brings it back from frame 1.
    build(2, {kEight2[3]});
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(dialog().currentFrame(), 1);
}

TEST_F(Ready, ACheckWithBothSquadsFullRestartsTheDialogFromEitherStop) {
    for (bool second : {false, true}) {
        enterSquadScreen();
        if (second) toSecondStop();
        else toFirstStop();
        pick(30);  // in neither squad
        removeShown();
        EXPECT_EQ(dialog().currentFrame(), 1);
        EXPECT_EQ(g.children().back(), g.ready);
    }
    // A random fill with both squads full ends with the dialog on its way in again.
    randomFill(2);
    EXPECT_EQ(dialog().currentFrame(), 1);
    EXPECT_TRUE(dialogShown());
}

// ---- Library strip ----

TEST_F(Squads, TheLibraryStripDragsOnlyUpAndDownWithinItsRangeUntilReleased) {
    float x = g.bibliothek->x();
    dragStrip(-5000);
    EXPECT_FLOAT_EQ(stripY(), -1800);
    dragStrip(600);
    EXPECT_FLOAT_EQ(stripY(), -1200);
    dragStrip(5000);
    EXPECT_FLOAT_EQ(stripY(), 680);
    EXPECT_FLOAT_EQ(g.bibliothek->x(), x);
    // After the release the finger moves nothing.
    d.stage().pointerMove(x + 1, 200);
    EXPECT_FLOAT_EQ(stripY(), 680);
    // A press that begins on a thumbnail drags too.
    d.stage().pointerDown(x + 100, 800);
    d.stage().pointerMove(x + 100, 700);
    d.stage().pointerUp(x + 100, 700);
    EXPECT_FLOAT_EQ(stripY(), 580);
}

TEST_F(Squads, AThumbnailOutsideTheStripsWindowTakesNoTap) {
    // The strip's first row dragged above the window, under the hint that lets taps through.
    dragStrip(475 - stripY());
    float x = 0, y = 0;
    d.centreOf("deck_window/bibliothek/monster_2", x, y);
    ASSERT_LT(y, kWindowTop);
    d.tapAt(x, y);
    EXPECT_EQ(g.monsterselect, 0);
    // Inside the window the same strip takes taps.
    d.centreOf("deck_window/bibliothek/monster_5", x, y);
    ASSERT_GT(y, kWindowTop);
    d.tapAt(x, y);
    EXPECT_EQ(g.monsterselect, 5);
}

TEST_F(Squads, TheNextMatchBuildsTheScreenAnewWithTheSameNumberOfPiecesOnTheRoot) {
    size_t pieces = g.children().size();
    auto oldReady = g.ready;
    auto oldCard = g.info[3];
    build(1, kEight1);
    build(2, kEight2);
    pick(3);
    d.tap("info_3");  // the enlarged view left open
    dragStrip(-900);
    enterSquadScreen(4);
    EXPECT_NE(g.ready, oldReady);
    EXPECT_NE(g.info[3], oldCard);
    EXPECT_EQ(oldReady->parent(), nullptr);
    EXPECT_EQ(oldCard->parent(), nullptr);
    EXPECT_EQ(g.children().size(), pieces);
    EXPECT_TRUE(g.array1.empty());
    EXPECT_EQ(g.player1points, 25);
    EXPECT_FLOAT_EQ(g.bibliothek->y(), 681.349976f);
    expectSquadRules();
    // A whole way round: squads, the ready dialog, the battle, and the next squad screen.
    randomFill(1);
    randomFill(2);
    d.advance(10);
    d.tap("ready/readyc/bereit");
    d.advance(10);
    d.tap("ready/readyb/ready_start");
    d.advance(8);
    ASSERT_EQ(g.currentSection(), "game4");
    EXPECT_EQ(g.ready->parent(), nullptr);
    enterSquadScreen(2);
    EXPECT_EQ(g.children().size(), pieces);
}

// ---- Enlarged card view ----

TEST_F(Squads, TheShownCardOpensItsEnlargedCardAndATapOnThatClosesIt) {
    pick(17);
    d.tap("info_17");
    eng::Clip& z = *g.zoom[17]->asClip();
    eng::Clip& back = *g.scrollplate->asClip();
    ASSERT_EQ(z.parent(), &g);
    EXPECT_EQ(g.children().back(), g.zoom[17]);
    EXPECT_EQ(g.children()[g.children().size() - 2], g.scrollplate);
    EXPECT_FLOAT_EQ(z.x(), 66);
    EXPECT_FLOAT_EQ(z.y(), 90);
    EXPECT_FLOAT_EQ(back.x(), -161);
    EXPECT_FLOAT_EQ(back.y(), -320);
    EXPECT_FLOAT_EQ(back.width(), 1405);
    EXPECT_FLOAT_EQ(back.height(), 2440);
    EXPECT_EQ(z.currentFrame(), 2);
    d.advance(8);
    EXPECT_EQ(z.currentFrame(), 8);
    EXPECT_EQ(back.currentFrame(), 8);
    // The backdrop takes taps beside the card: nothing beneath reacts.
    d.tapAt(1000, 1800);
    EXPECT_EQ(g.array1.size(), 0u);
    EXPECT_EQ(z.currentFrame(), 8);
    d.tap("zoom_17");
    EXPECT_EQ(z.currentFrame(), 9);
    d.advance(3);
    d.tap("zoom_17");  // while closing: closing again from its start
    EXPECT_EQ(z.currentFrame(), 9);
    d.advance(6);
    EXPECT_EQ(z.parent(), nullptr);
    EXPECT_EQ(back.parent(), nullptr);
    EXPECT_EQ(g.monsterselect, 17);
    // Opened again: the same places, and a tap while opening closes at once.
    d.tap("info_17");
    EXPECT_FLOAT_EQ(g.scrollplate->width(), 1405);
    d.advance(2);
    d.tap("zoom_17");
    EXPECT_EQ(z.currentFrame(), 9);
}

TEST_F(Squads, TheViewOpensNothingWithoutASelectionAndClosesTheCardItOpenedInABattle) {
    pick(12);
    g.monsterselect = 0;  // as a battle's setup leaves it under a stale card
    d.tap("info_12");
    EXPECT_EQ(g.scrollplate->parent(), nullptr);
    g.monsterselect = 12;
    d.tap("info_12");
    d.advance(8);
    // A battle begins under the open view.
    startBattle(d, 1);
    EXPECT_EQ(g.monsterselect, 0);
    d.tap("zoom_12");
    d.advance(7);
    EXPECT_EQ(g.zoom[12]->parent(), nullptr);
    EXPECT_EQ(g.scrollplate->parent(), nullptr);
}

// ---- The whole way: two squads built on the screen, then their battle ----

// Confirms the squads in the ready dialog and plays the battle that follows to
// its end panel: sixteen placements on cells two apart, in turn.
void startAndPlayTheBattle(Driver& d) {
    GameRoot& g = d.root();
    d.advance(10);
    d.tap("ready/readyc/bereit");
    d.advance(10);
    d.tap("ready/readyb/ready_start");
    d.advance(6);
    ASSERT_EQ(g.currentSection(), GameRoot::battleSection(g.fieldselect));
    const std::vector<int> squad1 = g.array1, squad2 = g.array2;
    d.advance(110);  // the coin opens the first player's panel
    int next[3] = {0, 1, 1};
    for (int i = 0; i < 16; ++i) {
        int p = g.playerturn;
        int k = next[p]++;
        int monster = (p == 1 ? squad1 : squad2)[static_cast<size_t>(k - 1)];
        d.tap((p == 1 ? "insert_team1/insert_team1b/squadfieldA" : "insert_team2/insert_team2b/squadfieldB") +
              std::to_string(k) + "/monster_" + std::to_string(monster));
        ASSERT_EQ(g.monsterselect, monster) << i;
        int cell = 46 + 14 * (i / 4) * 2 + (i % 4) * 2;
        d.tap("area" + std::to_string(cell));
        ASSERT_EQ(g.turncount, i + 1);
        EXPECT_EQ(g.cell(cell)->currentFrame(), (p == 1 ? 0 : 100) + monster);
        d.advance(12);
    }
    d.advance(100);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(g.squadA[static_cast<size_t>(k)] + g.squadB[static_cast<size_t>(k)], 2);
    EXPECT_EQ(g.turncount, 17) << "the match has ended";
    EXPECT_TRUE(g.sectionFrame() == 39 || g.sectionFrame() == 59 || g.sectionFrame() == 80) << g.sectionFrame();
}

TEST_F(Ready, TwoSquadsBuiltOnTheScreenPlayTheirWholeBattle) {
    build(2, {10, 22, 44});
    randomFill(1);
    randomFill(2);
    startAndPlayTheBattle(d);
}

// Match after match from the title menu: each squad screen looks the same, with
// no piece of an earlier match left on the root.
TEST(WholeGame, MatchAfterMatchEachSquadScreenHoldsTheSamePieces) {
    Driver d;
    GameRoot& g = d.root();
    d.advance(66);
    std::vector<size_t> pieces;
    for (int match = 0; match < 3; ++match) {
        ASSERT_EQ(g.currentSection(), "title");
        d.tap("pergament_title/title_start");
        d.advance(33);
        ASSERT_EQ(g.currentSection(), "field");
        d.tap("fieldbutton_" + std::to_string(match + 2));
        d.tap("btn_select");
        ASSERT_EQ(g.currentSection(), "deck");
        pieces.push_back(g.children().size());
        EXPECT_EQ(g.children().back(), g.info[0]);
        d.tap("random_a");
        d.tap("random_b");
        startAndPlayTheBattle(d);
        d.tap("insert_team3/insert_team3b/restart");
        for (int f = 0; f < 10 && g.sectionFrame() != 2; ++f) d.advance(1);
    }
    EXPECT_EQ(pieces, std::vector<size_t>(3, pieces[0]));
}

}  // namespace
