// The battle: its setup, the coin toss, the squad panels and the placements.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/driver.h"
#include "tests/fixture.h"

namespace {

const std::vector<int> kSquad1{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kSquad2{11, 12, 13, 14, 15, 16, 17, 18};

std::string slotPath(int player, int slot) {
    return player == 1 ? "insert_team1/insert_team1b/squadfieldA" + std::to_string(slot)
                       : "insert_team2/insert_team2b/squadfieldB" + std::to_string(slot);
}

struct Battle : ::testing::Test {
    Driver d;
    GameRoot& g = d.root();

    // Enters a battle and waits until the coin has opened the first panel.
    int begin(int arena = 1) {
        startBattle(d, arena, kSquad1, kSquad2);
        d.advance(110);
        return g.playerturn;
    }
    int code(int n) { return g.cell(n)->currentFrame(); }
    eng::Clip& panel(int player) { return *(player == 1 ? g.insert_team1 : g.insert_team2)->asClip(); }
    int monsterIn(int player, int slot) { return (player == 1 ? g.array1 : g.array2)[static_cast<size_t>(slot) - 1]; }
    // A tap on the monster picture of a slot: shows its card and chooses the slot.
    void choose(int player, int slot) { d.tap(slotPath(player, slot) + "/monster_" + std::to_string(monsterIn(player, slot))); }
    // A tap on a slot beside its picture: chooses the slot only.
    void chooseBeside(int player, int slot) {
        auto s = d.piece(slotPath(player, slot));
        float x = 4, y = 4;
        s->localToStage(x, y);
        d.tapAt(x, y);
    }
    // A finger on the cell's tile: the monster's summon may reach beyond the cell.
    void tapCell(int n) { d.tap("area" + std::to_string(n) + "/tile"); }
    int topIndex() { return static_cast<int>(g.children().size()) - 1; }
};

TEST_F(Battle, TheSetupResetsTheMatchAndBringsAnEmptyBoardWithOneHandlerPerCell) {
    g.monsterselect = 5;
    g.info[5]->setPosition(68, 52);
    g.addChild(g.info[5]);  // the card the squad screen showed last
    g.turncount = 9;
    g.squadA[3] = 1;
    g.squadselectB = 4;
    g.win1 = 7;
    g.field = 60;
    startBattle(d, 7, kSquad1, kSquad2);
    EXPECT_EQ(g.currentSection(), "game7");
    EXPECT_EQ(g.sectionFrame(), 1);
    EXPECT_EQ(g.turncount, 0);
    EXPECT_EQ(g.field, 0);
    EXPECT_EQ(g.win1, 0);
    EXPECT_EQ(g.squadselectB, 0);
    EXPECT_EQ(g.monsterselect, 0);
    EXPECT_EQ(g.playerturn, 1);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(g.squadA[static_cast<size_t>(k)] + g.squadB[static_cast<size_t>(k)], 0);
    EXPECT_EQ(g.playing, 3);
    EXPECT_EQ(g.Channel1.sound(), "music_epic");
    // Exactly one card: the empty one, on top, at the card's place.
    EXPECT_EQ(g.info[0]->parent(), &g);
    EXPECT_EQ(g.info[5]->parent(), nullptr);
    EXPECT_FLOAT_EQ(g.info[0]->x(), 68);
    EXPECT_FLOAT_EQ(g.info[0]->y(), 52);
    EXPECT_EQ(g.children().back(), g.info[0]);
    int cells = 0;
    for (int n = 1; n <= 196; ++n) {
        int row = (n - 1) / 14, col = (n - 1) % 14;
        ASSERT_TRUE(g.area[static_cast<size_t>(n)]) << n;
        bool board = row >= 3 && row <= 10 && col >= 3 && col <= 10;
        EXPECT_EQ(g.cell(n) != nullptr, board) << n;
        if (!board) continue;
        ++cells;
        eng::Clip* c = g.cell(n);
        EXPECT_EQ(c->currentFrame(), 100);
        EXPECT_FALSE(c->isPlaying());
        EXPECT_FLOAT_EQ(c->alpha(), 1);
        EXPECT_EQ(c->handlerCount(eng::InputKind::Tap), 1u);
        EXPECT_FLOAT_EQ(c->x(), 60 + (col - 3) * 120.f);
        EXPECT_FLOAT_EQ(c->y(), 500 + (row - 3) * 120.f);
    }
    EXPECT_EQ(cells, 64);
    EXPECT_EQ(g.status_a->text(), "0");
    EXPECT_EQ(g.status_b->text(), "0");
    // Both panels closed on frame 1, showing the squads in order, all slots shown.
    for (int player = 1; player <= 2; ++player) {
        EXPECT_EQ(panel(player).currentFrame(), 1);
        for (int k = 1; k <= 8; ++k) {
            auto slot = d.piece(slotPath(player, k));
            EXPECT_EQ(slot->asClip()->currentFrame(), monsterIn(player, k));
            EXPECT_FLOAT_EQ(slot->width(), 100);
        }
    }
}

TEST_F(Battle, TheBattleMusicReplacesTheSquadMusicAndTheGongPlaysOn) {
    d.advance(70);
    g.Channel1.stop();
    g.playMusic(2);  // as the menu's start button leaves it
    g.playEffect(5);
    startBattle(d, 1, kSquad1, kSquad2);
    auto& log = d.platform().audio->log;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].op, "stop");
    EXPECT_EQ(log[log.size() - 2].sound, "music_theduel");
    EXPECT_EQ(log.back().sound, "music_epic");
    EXPECT_EQ(log.back().loops, 9999);
    EXPECT_TRUE(g.Channel2.playing());
    d.focusLost();
    d.focusRegained();
    EXPECT_EQ(g.Channel1.sound(), "music_epic");
    EXPECT_TRUE(g.Channel1.playing());
}

TEST_F(Battle, IdlingMonstersOverTheStillBoardShowTheSamePixelsAsDrawingEverything) {
    begin();
    placeMonsters(d, 15);
    eng::Renderer& r = *d.platform().renderer();
    auto shot = [&] {
        std::string path = (std::filesystem::temp_directory_path() / ("battle_layer_shot-" + std::to_string(::getpid()) + ".png")).string(), error;
        EXPECT_TRUE(r.savePNG(path, error)) << error;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (int f = 0; f < 40; ++f) {
        d.advance(1);
        d.platform().present();
        std::string layered = shot();
        r.keepStillLayer(false);
        d.platform().present();
        std::string whole = shot();
        r.keepStillLayer(true);
        EXPECT_TRUE(layered == whole) << "frame " << f;
    }
    EXPECT_GE(r.layerRebuilds(), 1u);
    // Once the board has settled, only the fifteen idling monsters are drawn
    // each frame: the cells, panels and texts stay in the layer.
    EXPECT_EQ(r.livePieces(), 15u);
}

TEST_F(Battle, ArenasOneToFiveKeepTheTurnAndSixToElevenSetItToOne) {
    // Entered with player 2 to move, only the sixth to eleventh battles reset it.
    for (int arena : {3, 6}) {
        d.jump("title", 1, false);
        g.array1 = kSquad1;
        g.array2 = kSquad2;
        g.playerturn = 2;
        d.jump(GameRoot::battleSection(arena), 1, false);
        EXPECT_EQ(g.playerturn, arena >= 6 ? 1 : 2) << arena;
    }
    // Arena 11 alone lists its 64 board cells, in a random order.
    startBattle(d, 11, kSquad1, kSquad2);
    std::vector<int> sorted = g.vanish;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), 64u);
    EXPECT_EQ(sorted.front(), 46);
    EXPECT_EQ(sorted.back(), 151);
    EXPECT_NE(g.vanish, sorted);
}

TEST_F(Battle, NothingCanBePlacedBeforeTheCoinOpensAPanel) {
    startBattle(d, 1, kSquad1, kSquad2);
    d.advance(13);
    EXPECT_EQ(g.sectionFrame() == 15 || g.sectionFrame() == 16, true);
    d.advance(82);  // the coin is on its frame 83: not yet landed for the game
    tapCell(80);
    EXPECT_EQ(code(80), 100);
    EXPECT_EQ(g.field, 80);
    EXPECT_EQ(g.children().back(), g.area[80]);
    EXPECT_EQ(g.turncount, 0);
    // A closed panel lies off the stage: its slots cannot be reached.
    d.tap(slotPath(1, 1) + "/monster_1");
    EXPECT_EQ(g.squadselectA, 0);
    EXPECT_EQ(g.monsterselect, 0);
    d.advance(1);  // the coin's frame 84
    EXPECT_TRUE(panel(g.playerturn).isPlaying());
    EXPECT_EQ(panel(g.playerturn).currentFrame(), 2);  // sent there in this tick: not advanced again
    EXPECT_EQ(panel(3 - g.playerturn).currentFrame(), 1);
    d.advance(6);
    EXPECT_EQ(panel(g.playerturn).currentFrame(), 8);
    EXPECT_EQ(g.turncount, 0);
}

TEST_F(Battle, ACellTappedBeforeTheCoinTossStaysTheOneCellAndTakesAMonsterLater) {
    startBattle(d, 1, kSquad1, kSquad2);
    d.advance(3);
    eng::PiecePtr tapped = g.area[80];
    tapCell(80);
    EXPECT_EQ(g.children().back(), tapped);
    d.advance(107);
    int cells = 0;
    for (auto& c : g.children()) cells += c->name == "area80";
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(g.area[80], tapped);
    int p = g.playerturn;
    choose(p, 2);
    tapCell(80);
    EXPECT_EQ(code(80), (p == 1 ? 0 : 100) + monsterIn(p, 2));
    EXPECT_EQ(g.turncount, 1);
}

TEST(RenamedContent, APanelWithoutItsPickerStopsTheBattleNamingBoth) {
    // The game's content with one piece renamed, as a careless edit would leave it.
    namespace fs = std::filesystem;
    ContentFolder folder;
    fs::copy(Driver::defaultContentDir(), folder.dir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string file = folder.dir() + "/timelines/Insert_team1.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = text.find("\"name\":\"insert_team1b\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 22, "\"name\":\"insert_teamXb\"");
    folder.write("timelines/Insert_team1.json", text);
    Driver::Options o;
    o.contentDir = folder.dir();
    Driver d(o);
    try {
        startBattle(d, 1);
        FAIL() << "the battle began without the picker";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("class Insert_team1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"insert_team1b\""), std::string::npos) << e.what();
    }
}

TEST(CoinToss, EachPlayerBeginsAboutHalfTheTimeAndFixedSeedsRepeat) {
    // Fixed seeds give both beginners, each the same at every run.
    std::set<int> beginners;
    for (uint64_t seed = 1; seed <= 12 && beginners.size() < 2; ++seed) {
        Driver::Options o;
        o.seed = seed;
        Driver d(o), again(o);
        for (Driver* x : {&d, &again}) {
            startBattle(*x, 1);
            x->advance(110);
        }
        int first = d.root().playerturn;
        EXPECT_EQ(again.root().playerturn, first);
        EXPECT_EQ((first == 1 ? d.root().insert_team1 : d.root().insert_team2)->asClip()->currentFrame(), 8);
        EXPECT_EQ((first == 1 ? d.root().insert_team2 : d.root().insert_team1)->asClip()->currentFrame(), 1);
        beginners.insert(first);
    }
    EXPECT_EQ(beginners.size(), 2u);
    // Many tosses: frame 15 about as often as frame 16.
    Driver d;
    int on15 = 0;
    const int tosses = 2000;
    for (int i = 0; i < tosses; ++i) {
        d.root().coinflip = {15, 16};
        d.jump("game4", 14, false);
        on15 += d.root().sectionFrame() == 15;
    }
    EXPECT_NEAR(on15, tosses / 2, 120);
}

TEST_F(Battle, AWholeMatchAlternatesTheTurnsAndSwapsThePanelsFifteenTimes) {
    int first = begin(5);
    int mover = first;
    std::vector<int> cells;
    for (int i = 0; i < 16; ++i) cells.push_back(46 + 14 * (i / 8) * 2 + (i % 8));
    int slotOf[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(g.playerturn, mover) << i;
        ASSERT_EQ(panel(mover).currentFrame(), 8) << i;
        int slot = ++slotOf[mover];
        choose(mover, slot);
        EXPECT_EQ(g.monsterselect, monsterIn(mover, slot));
        EXPECT_EQ(mover == 1 ? g.squadselectA : g.squadselectB, slot);
        tapCell(cells[static_cast<size_t>(i)]);
        EXPECT_EQ(code(cells[static_cast<size_t>(i)]), (mover == 1 ? 0 : 100) + monsterIn(mover, slot));
        EXPECT_EQ((mover == 1 ? g.squadA : g.squadB)[static_cast<size_t>(slot)], 1);
        EXPECT_EQ(mover == 1 ? g.squadselectA : g.squadselectB, 0);
        EXPECT_EQ(g.turncount, i + 1);
        EXPECT_EQ(g.field, cells[static_cast<size_t>(i)]);
        if (i < 15) {
            EXPECT_EQ(panel(mover).sectionFrame(), 9);  // closing
            EXPECT_EQ(panel(3 - mover).currentFrame(), 2);  // opening
        } else {
            EXPECT_EQ(panel(mover).currentFrame(), 8);  // the sixteenth: no panel moves
        }
        mover = 3 - mover;
        d.advance(i < 15 ? 10 : 30);
    }
    EXPECT_EQ(g.turncount, 16);
    EXPECT_EQ(g.playerturn, first);
    EXPECT_EQ(panel(3 - first).currentFrame(), 8);
    EXPECT_EQ(panel(first).currentFrame(), 1);
    // The closed panel hides every slot placed.
    for (int k = 1; k <= 8; ++k) EXPECT_FLOAT_EQ(d.piece(slotPath(first, k))->width(), 0);
}

TEST_F(Battle, APlacedSlotHidesWhenItsPanelHasClosedAndCannotBeChosenAgain) {
    int p = begin();
    choose(p, 3);
    tapCell(88);
    EXPECT_FLOAT_EQ(d.piece(slotPath(p, 3))->width(), 100);  // still shown while closing
    d.advance(10);
    EXPECT_EQ(panel(p).currentFrame(), 1);
    EXPECT_FLOAT_EQ(d.piece(slotPath(p, 3))->width(), 0);
    EXPECT_FLOAT_EQ(d.piece(slotPath(p, 2))->width(), 100);
    // Its panel opens again with the slot hidden: a tap there reaches nothing of it.
    int other = 3 - p;
    choose(other, 1);
    tapCell(89);
    d.advance(10);
    EXPECT_EQ(panel(p).currentFrame(), 8);
    int before = g.monsterselect;
    d.tap(slotPath(p, 3) + "/monster_" + std::to_string(monsterIn(p, 3)));
    EXPECT_EQ(p == 1 ? g.squadselectA : g.squadselectB, 0);
    EXPECT_EQ(g.monsterselect, before);
}

TEST_F(Battle, TapsThatPlaceNothing) {
    int p = begin();
    // No slot chosen: the cell is raised and remembered, nothing more.
    tapCell(100 + 2);
    EXPECT_EQ(code(102), 100);
    EXPECT_EQ(g.field, 102);
    EXPECT_EQ(g.children().back(), g.area[102]);
    EXPECT_EQ(g.turncount, 0);
    EXPECT_EQ(g.playerturn, p);
    // A monster's cell ignores taps entirely.
    choose(p, 1);
    tapCell(60);
    g.addChild(g.info[0]);  // something else on top
    size_t top = g.children().size() - 1;
    choose(3 - p, 1);  // the other player's panel is closed: nothing happens
    EXPECT_EQ(g.monsterselect, monsterIn(p, 1));
    d.advance(10);
    choose(3 - p, 2);
    tapCell(60);
    EXPECT_EQ(code(60), (p == 1 ? 0 : 100) + monsterIn(p, 1));
    EXPECT_EQ(g.field, 60);
    EXPECT_NE(g.children()[top], g.area[60]);
    EXPECT_EQ(g.turncount, 1);
    EXPECT_EQ(3 - p == 1 ? g.squadselectA : g.squadselectB, 2);
}

TEST_F(Battle, APlayerPlacesOnlyHisOwnUnplacedMonster) {
    int p = begin();
    int q = 3 - p;
    // With no card shown yet, a slot chosen beside its picture places nothing.
    chooseBeside(p, 4);
    EXPECT_EQ(g.monsterselect, 0);
    EXPECT_EQ(p == 1 ? g.squadselectA : g.squadselectB, 4);
    tapCell(74);
    EXPECT_EQ(code(74), 100);
    EXPECT_EQ(g.turncount, 0);
    EXPECT_EQ(g.field, 74);
    // Beside the picture of the monster already shown, it places that monster.
    choose(p, 4);
    chooseBeside(p, 4);
    tapCell(74);
    EXPECT_EQ(code(74), (p == 1 ? 0 : 100) + monsterIn(p, 4));
    // While his panel closes he chooses slot 2 again...
    choose(p, 2);
    EXPECT_EQ(p == 1 ? g.squadselectA : g.squadselectB, 2);
    d.advance(10);
    // ...the other player places, so the card shows the other squad's monster...
    choose(q, 5);
    tapCell(75);
    d.advance(10);
    // ...and his tap places nothing: that monster is not his.
    tapCell(76);
    EXPECT_EQ(code(76), 100);
    EXPECT_EQ(g.turncount, 2);
    EXPECT_EQ(g.playerturn, p);
    // He shows his slot 2 again and places it.
    choose(p, 2);
    tapCell(76);
    EXPECT_EQ(code(76), (p == 1 ? 0 : 100) + monsterIn(p, 2));
    EXPECT_EQ((p == 1 ? g.squadA : g.squadB)[2], 1);
    // A used slot chosen while the panel closes does not place twice.
    choose(p, 2);
    d.advance(10);
    choose(q, 6);
    tapCell(77);
    d.advance(10);
    choose(p, 2);  // hidden now: only the choice from the closing stands
    EXPECT_EQ(g.monsterselect, monsterIn(q, 6));
    tapCell(78);
    EXPECT_EQ(code(78), 100);
    EXPECT_EQ(g.turncount, 4);
}

TEST_F(Battle, APanelReopenedWhileClosingShowsItsLastSlotButCannotPlaceItTwice) {
    int p = begin();
    int q = 3 - p;
    choose(p, 6);
    tapCell(130);
    d.advance(6);  // the other panel is open, this one still closing
    ASSERT_EQ(panel(q).currentFrame(), 8);
    ASSERT_GT(panel(p).currentFrame(), 9);
    choose(q, 1);
    tapCell(131);
    EXPECT_EQ(panel(p).currentFrame(), 2);  // opened again without passing frame 1
    d.advance(6);
    EXPECT_EQ(panel(p).currentFrame(), 8);
    EXPECT_FLOAT_EQ(d.piece(slotPath(p, 6))->width(), 100);  // the slot placed last is still shown
    choose(p, 6);
    tapCell(132);
    EXPECT_EQ(code(132), 100);  // but it was placed already
    EXPECT_EQ(g.turncount, 2);
    choose(p, 7);
    tapCell(132);
    EXPECT_EQ(code(132), (p == 1 ? 0 : 100) + monsterIn(p, 7));
}

TEST_F(Battle, EitherPlayerPlacesOnAnyHeldCell) {
    int p = begin();
    int q = 3 - p;
    g.cell(104)->gotoAndStop(99);   // held by player 1, as a claim leaves it
    g.cell(105)->gotoAndStop(199);  // held by player 2
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(g.squadA[static_cast<size_t>(k)] + g.squadB[static_cast<size_t>(k)], 0);
    choose(p, 1);
    tapCell(104);
    EXPECT_EQ(code(104), (p == 1 ? 0 : 100) + monsterIn(p, 1));
    d.advance(10);
    choose(q, 7);
    tapCell(105);
    EXPECT_EQ(code(105), (q == 1 ? 0 : 100) + monsterIn(q, 7));
    EXPECT_EQ((q == 1 ? g.squadA : g.squadB)[7], 1);
    EXPECT_EQ((p == 1 ? g.squadA : g.squadB)[7], 0);
}

TEST_F(Battle, ASecondBattleBeginsExactlyLikeTheFirst) {
    int p = begin(2);
    choose(p, 1);
    tapCell(46);
    d.advance(10);
    choose(3 - p, 1);
    tapCell(47);
    g.cell(48)->setAlpha(0.3f);
    // The restart takes the board off and leads back to the title.
    for (int n = 1; n <= 196; ++n)
        if (g.cell(n)) g.area[static_cast<size_t>(n)]->removeFromParent();
    d.jump("title", 1, false);
    startBattle(d, 9, kSquad2, kSquad1);
    EXPECT_EQ(g.turncount, 0);
    EXPECT_EQ(g.field, 0);
    EXPECT_EQ(g.monsterselect, 0);
    EXPECT_EQ(g.squadselectA + g.squadselectB, 0);
    EXPECT_EQ(g.playing, 3);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            eng::Clip* c = g.cell(46 + 14 * row + col);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->currentFrame(), 100);
            EXPECT_FLOAT_EQ(c->alpha(), 1);
            EXPECT_EQ(c->handlerCount(eng::InputKind::Tap), 1u);
        }
    d.advance(110);
    int q = g.playerturn;
    choose(q, 1);
    tapCell(46);
    EXPECT_EQ(g.turncount, 1);  // one tap, one placement
}

TEST(Cards, SelectingShowsTheCardOnTopAndSetsTheCost) {
    Driver d;
    GameRoot& g = d.root();
    startBattle(d, 1);
    struct Case { int monster, cost; };
    for (Case c : {Case{12, 5}, Case{12, 5}, Case{10, 0}, Case{3, 6}, Case{17, 6}, Case{21, 1}}) {
        g.showmonster(c.monster);
        EXPECT_EQ(g.monsterselect, c.monster);
        EXPECT_EQ(g.monsterattack, c.cost);
        EXPECT_EQ(g.children().back(), g.info[static_cast<size_t>(c.monster)]);
        EXPECT_FLOAT_EQ(g.children().back()->x(), 68);
        int cards = 0;
        for (auto& ch : g.children()) cards += ch->name.rfind("info_", 0) == 0;
        EXPECT_EQ(cards, 1);
    }
    int total = 0;
    for (int n = 1; n <= 51; ++n) total += GameRoot::cost(n);
    EXPECT_EQ(total, 145);
    // Once the shown card is off the screen, a selection changes nothing.
    g.removeChild(g.info[21].get());
    g.showmonster(4);
    EXPECT_EQ(g.monsterselect, 21);
    EXPECT_EQ(g.info[4]->parent(), nullptr);
}

TEST(SquadSlot, AnEmptySlotSelectsNothingAndARefilledOneSelectsOncePerTap) {
    Driver d;
    GameRoot& g = d.root();
    startBattle(d, 1);
    auto slot = d.piece(slotPath(1, 1))->asClip();
    slot->gotoAndStop(100);
    EXPECT_EQ(slot->child("monster_1"), nullptr);
    slot->gotoAndStop(9);
    slot->gotoAndStop(1);
    auto pic = slot->child("monster_1");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->handlerCount(eng::InputKind::Tap), 1u);
    slot->gotoAndStop(1);  // arriving again hooks nothing twice
    EXPECT_EQ(pic->handlerCount(eng::InputKind::Tap), 1u);
    EXPECT_EQ(g.monsterselect, 0);
}

}  // namespace
