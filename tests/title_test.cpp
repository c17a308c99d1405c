// The title screens and the arena choice, played as a player: the menu and its
// ways, the credits page with its drag, store buttons and back key, the how-to
// pages, and the arena choice that starts a match.
#include <algorithm>

#include "tests/driver.h"

namespace {

// From start-up to the menu: the opening's 65 frames, then "title" frames 1 and 2.
void toMenu(Driver& d) {
    // The root stands on frame 1 before the first step, so 64 steps reach frame 65 and 66 steps
    // reach the section's second frame.
    d.advance(66);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // later checks still run.
    ASSERT_EQ(d.root().currentSection(), "title");
    ASSERT_EQ(d.root().sectionFrame(), 2);
}

// Frame numbers are counted within a section. The -1 keeps, say, frame 2 of another section from
// passing as the menu.
int titleFrame(Driver& d) { return d.root().currentSection() == "title" ? d.root().sectionFrame() : -1; }

// The game's own arrays can go on holding a piece after it has left the screen, so its parent is
// asked, not whether the pointer is set. A null pointer counts as not on the root.
bool onRoot(GameRoot& g, const eng::PiecePtr& p) { return p && p->parent() == &g; }

// The previews among the root's children, by number.
std::vector<int> previewsShown(GameRoot& g) {
    // The numbers come out in the order of the children, and a preview that is there twice is
    // listed twice. A comparison with {5} therefore also proves that no older preview and no
    // second copy is left.
    std::vector<int> out;
    for (auto& c : g.children())
        for (int k = 0; k <= 12; ++k)
            if (c->name == "field_" + std::to_string(k)) out.push_back(k);
    return out;
}

void toArenaChoice(Driver& d) {
    toMenu(d);
    d.tap("pergament_title/title_start");
    // The tap lands on title frame 3, and 33 steps lead to frame 36, which sends the root on to
    // the arena choice.
    d.advance(33);
    ASSERT_EQ(d.root().currentSection(), "field");
}

TEST(TitleMenu, TheOpeningEndsOnTheTitlesOwnPicture) {
    // No cut between the opening and the menu: on the opening's last frame the
    // day has broken, the logo stands where the title's logo stands and the menu
    // is in place, so "title" frame 1 changes nothing that the eye can see.
    Driver d;
    GameRoot& g = d.root();
    d.advance(64);
    ASSERT_EQ(g.currentFrame(), 65);
    auto logo = d.piece("logo_intro"), day = d.piece("opening_day"), menu = d.piece("menu_arriving");
    // The places are copied as plain numbers while the opening's last frame still stands, to be
    // held against the title's own pieces after one more step.
    const float lx = logo->x(), ly = logo->y(), ls = logo->scaleX(), mx = menu->x(), my = menu->y();
    EXPECT_FLOAT_EQ(day->alpha(), 1);
    EXPECT_FLOAT_EQ(menu->alpha(), 1);
    d.advance(1);
    ASSERT_EQ(titleFrame(d), 1);
    auto title = d.piece("title_logo");
    EXPECT_FLOAT_EQ(title->x(), lx);
    EXPECT_FLOAT_EQ(title->y(), ly);
    EXPECT_FLOAT_EQ(title->scaleX(), ls);
    EXPECT_FLOAT_EQ(g.pergament_title->x(), mx);
    EXPECT_FLOAT_EQ(g.pergament_title->y(), my);
    EXPECT_EQ(d.piece("title_backdrop")->picture(), day->picture());
}

TEST(TitleMenu, EveryWordIsReadableAndEveryButtonFingerSizedAtPhoneSize) {
    Driver d;
    eng::Content& content = *d.platform().content;
    // The sizes are read from the timelines in the content, not from pieces on the stage, so spans
    // are covered on frames that no test needs to play to.
    std::vector<std::string> classes = {"pergament_title_6", "scrollcredits_14", "Tutscroll", "GameRoot"};
    for (int k = 0; k <= 12; ++k) classes.push_back("Field_" + std::to_string(k));
    const int first = d.root().frameOf("title", 1), last = d.root().frameOf("field", 1);
    for (const std::string& cls : classes) {
        for (const eng::Span& s : content.timeline(cls)->spans) {
            // The root's timeline holds the whole game, so only spans that overlap the stretch
            // from title frame 1 to field frame 1 count. One that ends before the first or begins
            // after the last is skipped.
            if (cls == "GameRoot" && (s.to < first || s.from > last)) continue;  // other screens
            if (s.isText) {
                EXPECT_GE(s.text.size, 40) << cls << " " << s.initialText;
            }
            // Only what takes a tap and has a picture of its own is measured. The two backdrops
            // are left out by name, as they are not buttons.
            if (s.hittable && !s.picture.empty() && s.name != "title_backdrop" && s.name != "field_backdrop") {
                const eng::SvgPicture& pic = content.picture(s.picture);
                EXPECT_GE(pic.width(), 120) << cls << " " << s.name;
                EXPECT_GE(pic.height(), 120) << cls << " " << s.name;
            }
        }
    }
}

TEST(TitleMenu, EachButtonPlaysItsWayAndEachWayBackEndsOnTheMenu) {
    struct Way { const char* button; int from, page; const char* back; int backFrom, backTo; };
    // The columns from and page are the first and last frame of the way in, backFrom and backTo
    // those of the way back. Credits play 41 to 54 in 13 steps and return from 55 in 11.
    const Way ways[] = {{"pergament_title/title_credits", 41, 54, "credits_window/scrollcredits/goback", 55, 66},
                        {"pergament_title/title_howto", 67, 79, "gobackc", 80, 90}};
    for (const Way& w : ways) {
        Driver d;
        toMenu(d);
        d.tap(w.button);
        EXPECT_EQ(titleFrame(d), w.from) << w.button;
        d.advance(w.page - w.from);
        EXPECT_EQ(titleFrame(d), w.page);
        // Five steps more tell a page that has stopped from one that merely passes this frame.
        d.advance(5);
        EXPECT_EQ(titleFrame(d), w.page) << "the page stops";
        d.tap(w.back);
        EXPECT_EQ(titleFrame(d), w.backFrom);
        // The last frame of a way back is not seen at rest: for the credits, 66 - 55 = 11 steps
        // reach frame 66, which sends the root to frame 2 at once.
        d.advance(w.backTo - w.backFrom);
        EXPECT_EQ(titleFrame(d), 2) << "the way back ends on the menu";
        EXPECT_FALSE(d.root().isPlaying());
        d.tap(w.button);  // and the menu leads on again
        EXPECT_EQ(titleFrame(d), w.from);
    }
}

TEST(TitleMenu, StartSoundsTheGongWithTheSquadMusicAndPlaysIntoTheArenaChoice) {
    Driver d;
    GameRoot& g = d.root();
    toMenu(d);
    // The playback is copied before the tap, because the start puts new music on Channel1 and the
    // old sound could no longer be asked through it.
    eng::Playback title = g.Channel1;
    // With the log emptied here, the list below holds just what the tap itself set off, in order:
    // first the gong, then the music.
    d.platform().audio->log.clear();
    d.tap("pergament_title/title_start");
    EXPECT_FALSE(title.playing());
    EXPECT_EQ(played(d), (std::vector<std::string>{"sound_gong", "music_theduel"}));
    EXPECT_EQ(d.platform().audio->log.back().loops, 9999);
    EXPECT_EQ(g.Channel1.sound(), "music_theduel");
    EXPECT_EQ(g.Channel2.sound(), "sound_gong");
    // This number follows the stage of the game: 1 on the menu, 2 from the start button on, 3 in
    // battle.
    EXPECT_EQ(g.playing, 2);
    EXPECT_EQ(titleFrame(d), 3);
    d.advance(32);
    EXPECT_EQ(titleFrame(d), 35);
    d.advance(1);  // frame 36 sends the root on to the arena choice
    EXPECT_EQ(g.currentSection(), "field");
    EXPECT_FALSE(g.isPlaying());
    d.advance(30);
    EXPECT_EQ(g.currentSection(), "field") << "the arena choice waits for the players";
}

TEST(TitleMenu, TheMenuTakesTapsOnFrameOneAfterARestartButNotOnTheWays) {
    Driver d;
    GameRoot& g = d.root();
    toMenu(d);
    float x = 0, y = 0;
    // The point is taken while the menu stands. Later taps use the bare point, since they are
    // meant for the place and not for a piece that may have gone.
    d.centreOf("pergament_title/title_start", x, y);
    d.tap("pergament_title/title_credits");
    d.advance(3);
    d.tapAt(x, y);  // where the start button stood: the leaving menu lets it through
    EXPECT_EQ(g.playing, 1);
    // The credits' way began on 41 and has gone on three steps. Had the start button taken the
    // tap, the root would be on frame 3 and playing would be 2.
    EXPECT_EQ(titleFrame(d), 44);
    // The restart stops the root on frame 1, with the menu ready.
    d.jump("title", 1, false);
    EXPECT_EQ(titleFrame(d), 1);
    d.tap("pergament_title/title_howto");
    EXPECT_EQ(titleFrame(d), 67);
    d.jump("title", 1, false);
    d.tap("pergament_title/title_start");
    EXPECT_EQ(g.playing, 2);
    d.advance(10);
    d.tapAt(x, y);
    // The log was not cleared in this test, so the single gong is counted over the whole run, both
    // stray taps included.
    const std::vector<std::string> sounds = played(d);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound_gong"), 1) << "no second start on the way out";
}

TEST(Credits, TheBackKeyLeavesThePageAndIsTheGamesOnlyThere) {
    Driver d;
    GameRoot& g = d.root();
    toMenu(d);
    // True means that the game leaves the key to the phone, false that it has used the key itself.
    EXPECT_TRUE(d.backKey()) << "on the menu the phone's own action takes place";
    d.tap("pergament_title/title_credits");
    d.advance(13);
    ASSERT_EQ(titleFrame(d), 54);
    EXPECT_FALSE(d.backKey());
    EXPECT_EQ(titleFrame(d), 55);
    // Four steps bring the way back to frame 59, so the return to 55 shows that the second press
    // was taken. From there the full 11 steps are needed again.
    d.advance(4);
    EXPECT_FALSE(d.backKey()) << "a second press on the way back starts it again";
    EXPECT_EQ(titleFrame(d), 55);
    d.advance(11);
    EXPECT_EQ(titleFrame(d), 2);
    EXPECT_TRUE(d.backKey()) << "left alone again once the page is gone";
    EXPECT_EQ(titleFrame(d), 2);
    // Nor on the how-to page, the arena choice, the squad screen or in battle.
    d.tap("pergament_title/title_howto");
    d.advance(12);
    EXPECT_TRUE(d.backKey());
    EXPECT_EQ(titleFrame(d), 79);
    const char* sections[] = {"field", "deck"};
    for (const char* s : sections) {
        d.jump(s, 1, false);
        EXPECT_TRUE(d.backKey()) << s;
        EXPECT_EQ(g.currentSection(), s);
    }
    // A battle's section is named after its arena, so arena 3 is played in game3.
    startBattle(d, 3);
    EXPECT_TRUE(d.backKey());
    EXPECT_EQ(g.currentSection(), "game3");
}

TEST(Credits, TheDragFollowsTheFingerUpAndDownOnlyWithinItsBounds) {
    Driver d;
    GameRoot& g = d.root();
    toMenu(d);
    d.tap("pergament_title/title_credits");
    d.advance(13);
    eng::Stage& s = d.stage();
    // The page's resting place is not written into the test. The checks inside the bounds are
    // relative to it, while the bounds themselves, -1800 and 480, are fixed.
    const float x0 = g.scrollcredits->x(), y0 = g.scrollcredits->y();
    s.pointerDown(540, 1000);
    s.pointerMove(900, 800);  // sideways movement does not move the page
    EXPECT_FLOAT_EQ(g.scrollcredits->x(), x0);
    EXPECT_FLOAT_EQ(g.scrollcredits->y(), y0 - 200);
    // The finger is now 4000 above the point of the press, far more than the page may travel, so
    // the page stops at its upper bound.
    s.pointerMove(540, -3000);
    EXPECT_FLOAT_EQ(g.scrollcredits->y(), -1800);
    s.pointerMove(540, 1000 + 900);
    EXPECT_FLOAT_EQ(g.scrollcredits->y(), 480);
    // Both bounds have been hit, yet the page stands at y0 + 200, which is 1200 - 1000. The
    // distance is counted from the press and not from the bounded place, so the page does not slip
    // under the finger.
    s.pointerMove(540, 1200);
    s.pointerUp(1075, 1200);  // a release beside the window ends the drag
    const float left = g.scrollcredits->y();
    EXPECT_FLOAT_EQ(left, y0 + 200);
    // This press begins outside the window and so must not take hold of the page. A drag would
    // have moved it by 340 or up to its bound.
    s.pointerDown(20, 60);  // a finger on the sky above the window
    s.pointerMove(20, 400);
    s.pointerUp(20, 400);
    EXPECT_FLOAT_EQ(g.scrollcredits->y(), left) << "the page stays where it was dragged";
    EXPECT_EQ(titleFrame(d), 54);
}

TEST(Credits, StoreButtonsOpenTheirSecurePagesOnlyWhereThePageShows) {
    Driver d;
    toMenu(d);
    d.tap("pergament_title/title_credits");
    d.advance(13);
    // The list is held by reference, so the later checks see what the taps have added since.
    const auto& urls = d.stage().openedURLs();
    // Drag the page until the first store button stands just below the window,
    // still on the screen: there it is cut off and takes no tap.
    float x = 0, y = 0;
    d.centreOf("credits_window/scrollcredits/app_pelli", x, y);
    // The page is held by its back button and moved by the distance that brings the store button's
    // centre to 1850. A centre at 1500 would need a drag of 350.
    d.drag("credits_window/scrollcredits/goback", 1850 - y);
    d.tap("credits_window/scrollcredits/app_pelli");
    EXPECT_TRUE(urls.empty());
    // Moving up by 500 brings the button's centre from 1850 to 1350, inside the window.
    d.stage().pointerDown(540, 1000);  // then on up into the window
    d.stage().pointerMove(540, 500);
    d.stage().pointerUp(540, 500);
    d.tap("credits_window/scrollcredits/app_pelli");
    d.tap("credits_window/scrollcredits/app_quaddle");
    // Exactly two entries also prove that neither the cut-off tap nor the drags opened a page.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0], urls[1]);
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix.
    for (auto& u : urls) EXPECT_EQ(u.rfind("https://", 0), 0u) << u;
    EXPECT_EQ(titleFrame(d), 54);
    EXPECT_FALSE(d.root().isPlaying());
}

TEST(HowTo, ArrowsLeadThroughTheNinePagesForwardAndBack) {
    Driver d;
    toMenu(d);
    d.tap("pergament_title/title_howto");
    d.advance(12);
    eng::Clip* guide = d.root().tutorial->asClip();
    ASSERT_TRUE(guide);
    // Page 0 rests on frame 1, as there is no frame 0. Page 3 rests on frame 30.
    auto pageFrame = [](int k) { return k == 0 ? 1 : 10 * k; };
    EXPECT_EQ(guide->currentFrame(), 1);
    // Looking up a piece that is not on the stage throws, which is how a missing arrow is proved
    // here.
    EXPECT_THROW(d.piece("tutorial/tutscroll/pfeil0a"), DriverError) << "page 0 has no back arrow";
    for (int k = 0; k < 8; ++k) {
        d.tap("tutorial/tutscroll/pfeil" + std::to_string(k) + "b");
        d.advance(10);
        EXPECT_EQ(guide->currentFrame(), pageFrame(k + 1));
        EXPECT_FALSE(guide->isPlaying());
    }
    EXPECT_THROW(d.piece("tutorial/tutscroll/pfeil8b"), DriverError) << "page 8 has no forward arrow";
    // Back from page K plays frames 161 - 10 K to 170 - 10 K and stops on page K - 1.
    for (int k = 8; k >= 1; --k) {
        d.tap("tutorial/tutscroll/pfeil" + std::to_string(k) + "a");
        EXPECT_EQ(guide->currentFrame(), 161 - 10 * k);
        d.advance(8);
        EXPECT_EQ(guide->currentFrame(), 169 - 10 * k);
        // From page 8 the tap shows frame 81 and eight steps reach 89. The ninth reaches 90, which
        // sends the guide to frame 70, page 7.
        d.advance(1);
        EXPECT_EQ(guide->currentFrame(), pageFrame(k - 1)) << "back from page " << k;
        EXPECT_FALSE(guide->isPlaying());
    }
    d.tap("gobackc");  // from any page
    EXPECT_EQ(titleFrame(d), 80);
}

TEST(ArenaChoice, ArrivingStartsANewMatchWithNothingChosen) {
    Driver d;
    GameRoot& g = d.root();
    toMenu(d);
    // Leftovers of a finished match are planted first, so that a value the arrival forgets to
    // reset shows up below.
    g.playerturn = 2;
    g.field = 60;
    g.turncount = 17;
    g.squadA[3] = g.squadB[8] = 1;
    g.squadselectA = 4;
    g.win1 = g.win2 = 9;
    g.monsterselect = 12;
    d.tap("pergament_title/title_start");
    d.advance(33);
    EXPECT_EQ(g.playerturn, 1);
    EXPECT_EQ(g.field + g.turncount + g.squadselectA + g.squadselectB + g.win1 + g.win2 + g.monsterselect, 0);
    EXPECT_EQ(g.squadA, (std::array<int, 9>{}));
    EXPECT_EQ(g.squadB, (std::array<int, 9>{}));
    EXPECT_EQ(g.fieldselect, 0);
    EXPECT_EQ(previewsShown(g), std::vector<int>{0});
    EXPECT_FLOAT_EQ(g.field_[0]->x(), 68);
    EXPECT_FLOAT_EQ(g.field_[0]->y(), 52);
    // A copy is sorted, which leaves the drawn order alone. Each arena from 1 to 11 must be there
    // exactly once, without 0, the empty preview, and 12, the random choice.
    std::vector<int> sorted = g.randomfield;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(ArenaChoice, ConfirmingBeforeAChoiceDoesNothing) {
    Driver d;
    toArenaChoice(d);
    // The count of audio calls must stay the same, so the early tap may not even sound the gong.
    size_t calls = d.platform().audio->log.size();
    d.tap("btn_select");
    d.advance(3);
    EXPECT_EQ(d.root().currentSection(), "field");
    EXPECT_EQ(d.root().fieldselect, 0);
    EXPECT_EQ(d.platform().audio->log.size(), calls);
    EXPECT_EQ(previewsShown(d.root()), std::vector<int>{0});
}

TEST(ArenaChoice, TheLastArenaTappedIsConfirmedAndItsPreviewLeavesWithTheChoice) {
    Driver d;
    GameRoot& g = d.root();
    toArenaChoice(d);
    d.tap("fieldbutton_3");
    EXPECT_EQ(previewsShown(g), std::vector<int>{3});
    d.tap("fieldbutton_5");
    d.tap("fieldbutton_5");  // the same again changes nothing
    EXPECT_EQ(previewsShown(g), std::vector<int>{5});
    // The newest preview must be the last of the root's children, after the pieces that were there
    // before it.
    EXPECT_EQ(g.children().back(), g.field_[5]);
    EXPECT_FLOAT_EQ(g.field_[5]->x(), 68);
    EXPECT_FLOAT_EQ(g.field_[5]->y(), 52);
    d.platform().audio->log.clear();
    d.tap("btn_select");
    EXPECT_EQ(g.fieldselect, 5);
    EXPECT_EQ(played(d), std::vector<std::string>{"sound_gong"});
    EXPECT_EQ(g.currentSection(), "deck");
    EXPECT_FALSE(g.isPlaying());
    EXPECT_TRUE(previewsShown(g).empty()) << "no preview stays under the squad screen";
}

TEST(ArenaChoice, RandomIsDrawnOnArrivalAndStaysTheSameWithinAVisit) {
    Driver d;
    GameRoot& g = d.root();
    toArenaChoice(d);
    // The first number of the order is noted before any tap. The detour over arena 4 would reveal
    // a fresh draw on the second tap of the random button.
    const int drawn = g.randomfield.front();
    d.tap("fieldbutton_12");
    d.tap("fieldbutton_4");
    d.tap("fieldbutton_12");
    EXPECT_EQ(previewsShown(g), std::vector<int>{12});
    d.tap("btn_select");
    // The choice holds the drawn arena and not 12, although the preview shown was number 12.
    EXPECT_EQ(g.fieldselect, drawn);
    EXPECT_GE(g.fieldselect, 1);
    EXPECT_LE(g.fieldselect, 11);
    EXPECT_FALSE(onRoot(g, g.field_[12]));
}

TEST(ArenaChoice, ASecondVisitMakesNewPreviewsAndANewOrder) {
    Driver d;
    GameRoot& g = d.root();
    toArenaChoice(d);
    const eng::PiecePtr first = g.field_[0];
    // The order is copied, since the second arrival fills the same member anew. Eleven numbers
    // have 39916800 orders, so a fair draw hardly ever repeats one.
    const std::vector<int> order = g.randomfield;
    d.tap("fieldbutton_7");
    d.tap("btn_select");
    // The match ends and the restart leads back to the title.
    d.jump("title", 1, false);
    d.tap("pergament_title/title_start");
    d.advance(33);
    ASSERT_EQ(g.currentSection(), "field");
    EXPECT_EQ(g.fieldselect, 0);
    EXPECT_NE(g.field_[0], first);
    EXPECT_EQ(previewsShown(g), std::vector<int>{0}) << "only the new empty preview";
    EXPECT_NE(g.randomfield, order) << "a new draw, not the old order again";
}

TEST(Music, EachScreenRestartsItsOwnMusicWhenFocusReturns) {
    Driver d;
    GameRoot& g = d.root();
    toMenu(d);
    struct Step { const char* tap; int frames; const char* music; };
    // The steps run on one game, each from where the last one ended, so their order matters. The
    // first has no tap and checks the menu itself.
    const Step steps[] = {{nullptr, 0, "music_evolution"},
                          {"pergament_title/title_credits", 13, "music_evolution"},
                          {"credits_window/scrollcredits/goback", 11, "music_evolution"},
                          {"pergament_title/title_howto", 12, "music_evolution"},
                          {"gobackc", 10, "music_evolution"},
                          {"pergament_title/title_start", 33, "music_theduel"},
                          {"fieldbutton_2", 0, "music_theduel"},
                          {"btn_select", 0, "music_theduel"}};
    for (const Step& s : steps) {
        if (s.tap) d.tap(s.tap);
        d.advance(s.frames);
        // The loss of focus must silence the channel first. Otherwise music that had simply played
        // on would pass for a restart.
        d.focusLost();
        EXPECT_FALSE(g.Channel1.playing()) << g.currentSection() << " " << g.sectionFrame();
        d.focusRegained();
        EXPECT_EQ(g.Channel1.sound(), s.music) << g.currentSection() << " " << g.sectionFrame();
        EXPECT_TRUE(g.Channel1.playing());
    }
    EXPECT_EQ(g.currentSection(), "deck");
}

TEST(WholeRun, FromStartUpThroughAMatchAndTheRestartIntoASecondMatchByTapsAlone) {
    Driver d;
    GameRoot& g = d.root();
    d.advance(66);
    ASSERT_EQ(titleFrame(d), 2);
    fingerTap(d, "pergament_title/title_start");
    // The way takes 33 steps. The limit of 40 leaves some room and makes a game that is stuck fail
    // instead of running on.
    ASSERT_TRUE(advanceTo(d, "field", 40));
    arenaToBattle(d, 2);
    EXPECT_EQ(g.currentSection(), "game2");
    EXPECT_EQ(g.playing, 3);
    playMatch(d);
    EXPECT_EQ(g.turncount, 17);
    fingerTap(d, "insert_team3/insert_team3b/restart");
    // The restart stops on frame 1, not on frame 2 where the ways back end, so the next tap must
    // work there.
    EXPECT_EQ(titleFrame(d), 1);
    EXPECT_EQ(g.Channel1.sound(), "music_evolution");
    EXPECT_EQ(g.playing, 1);
    // The first match's cells must have left the root, or they would still lie on the screen under
    // the menu and the second match.
    for (int n : GameRoot::boardCells()) EXPECT_FALSE(onRoot(g, g.area[static_cast<size_t>(n)])) << n;
    // The second match: the menu takes the tap on frame 1, the arena choice starts afresh.
    fingerTap(d, "pergament_title/title_start");
    ASSERT_TRUE(advanceTo(d, "field", 40));
    EXPECT_EQ(g.fieldselect, 0);
    EXPECT_EQ(previewsShown(g), std::vector<int>{0});
    // The draw is read before the arena is confirmed. Button 12 stands for it, so the battle's
    // section must follow this number.
    const int drawn = g.randomfield.front();
    arenaToBattle(d, 12);
    EXPECT_EQ(g.fieldselect, drawn);
    EXPECT_EQ(g.currentSection(), GameRoot::battleSection(drawn));
    EXPECT_TRUE(previewsShown(g).empty());
    playMatch(d);
    EXPECT_EQ(g.turncount, 17);
}

}  // namespace
