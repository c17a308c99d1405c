// Start-up, the root's timeline, the music and the focus handling.

#include <functional>

#include "tests/driver.h"

namespace {

// How many playbacks of a sound are still going, by the audio log and the handles.
int playbacksOf(Driver& d, const std::string& sound) {
    int n = 0;
    for (auto& c : d.platform().audio->log)
        if (c.op == "play" && c.sound == sound) ++n;
    for (auto& c : d.platform().audio->log)
        if (c.op == "stop" && c.sound == sound && c.wasPlaying) --n;
    return n;
}

TEST(StartUp, TheOpeningMakesTheSoundsAndPlaysIntoTheTitleWithoutInput) {
    Driver d;
    GameRoot& g = d.root();
    EXPECT_EQ(g.currentSection(), "opening");
    EXPECT_EQ(g.currentFrame(), 1);
    const char* assets[] = {"music_evolution", "music_theduel", "music_epic", "sound_summon", "sound_gong", "sound_woosh", "music_win"};
    for (size_t n = 1; n <= 7; ++n) EXPECT_EQ(g.sound[n].name, assets[n - 1]);
    EXPECT_EQ(g.playing, 0);
    EXPECT_TRUE(g.Channel1.empty());
    d.advance(64);
    EXPECT_EQ(g.currentSection(), "opening");
    EXPECT_TRUE(played(d).empty());  // no music during the opening
    d.advance(1);
    EXPECT_EQ(g.currentSection(), "title");
    EXPECT_EQ(g.sectionFrame(), 1);
    EXPECT_EQ(played(d), std::vector<std::string>{"music_evolution"});
    EXPECT_EQ(d.platform().audio->log.back().loops, 9999);
    EXPECT_EQ(g.playing, 1);
    EXPECT_TRUE(g.Channel1.playing());
}

TEST(StartUp, TheTimelineHoldsItsSectionsInOrder) {
    Driver d;
    GameRoot& g = d.root();
    EXPECT_EQ(g.totalFrames(), 1037);
    struct S { const char* name; int start, frames; };
    const S sections[] = {{"opening", 1, 65}, {"title", 66, 90}, {"field", 156, 1}, {"deck", 157, 1}, {"game", 158, 80},
                          {"game2", 238, 80}, {"game6", 558, 80}, {"game11", 958, 80}};
    for (const S& s : sections) {
        const eng::Section* sec = g.timeline().section(s.name);
        ASSERT_TRUE(sec) << s.name;
        EXPECT_EQ(sec->start, s.start) << s.name;
        EXPECT_EQ(sec->frames, s.frames) << s.name;
    }
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(g.frameOf(GameRoot::battleSection(k), 1), 158 + 80 * (k - 1));
}

TEST(StartUp, AJumpBySectionFrameAloneLandsInTheCurrentSection) {
    Driver d;
    GameRoot& g = d.root();
    d.jump("title", 66, false);
    g.gotoAndStop(2);
    EXPECT_EQ(g.currentFrame(), 67);
    EXPECT_EQ(g.frameOf("game3", 15), 332);
    d.root().array1 = {1, 2, 3, 4, 5, 6, 7, 8};
    d.root().array2 = {11, 12, 13, 14, 15, 16, 17, 18};
    d.jump("game3", 14, false);  // the coin toss stops the root on frame 15 or 16 of "game3"
    EXPECT_TRUE(g.currentFrame() == 332 || g.currentFrame() == 333) << g.currentFrame();
    EXPECT_EQ(g.currentSection(), "game3");
}

TEST(StartUp, ThePerspectiveIsSetOnceWhenTheRootFirstComesOnTheStage) {
    Driver d;
    GameRoot& g = d.root();
    ASSERT_TRUE(g.perspective());
    EXPECT_FLOAT_EQ(g.perspective()->fieldOfView, 99.020599f);
    EXPECT_FLOAT_EQ(g.perspective()->centerX, 540);
    EXPECT_FLOAT_EQ(g.perspective()->centerY, 960);
    d.jump("deck", 1, false);
    d.jump("title", 1, false);
    d.advance(5);
    EXPECT_EQ(g.perspectiveChanges(), 1);
}

TEST(StartUp, TheLibraryPanelStandsAtItsPlaceAtEveryArrivalOnTheSquadScreen) {
    Driver d;
    GameRoot& g = d.root();
    d.jump("deck", 1, false);
    ASSERT_TRUE(g.bibliothek);
    EXPECT_FLOAT_EQ(g.bibliothek->x(), 244.550003f);
    EXPECT_FLOAT_EQ(g.bibliothek->y(), 681.349976f);
    EXPECT_FLOAT_EQ(g.bibliothek->z(), 0);
    g.bibliothek->setY(100);  // as a drag would leave it
    g.bibliothek->setVisible(false);
    d.jump("deck", 1, false);  // arriving again while on the frame
    EXPECT_FLOAT_EQ(g.bibliothek->y(), 681.349976f);
    EXPECT_TRUE(g.bibliothek->visible());
    g.bibliothek->setY(-300);
    d.jump("title", 1, false);
    d.jump("deck", 1, false);  // a later match
    EXPECT_FLOAT_EQ(g.bibliothek->x(), 244.550003f);
    EXPECT_FLOAT_EQ(g.bibliothek->y(), 681.349976f);
}

TEST(Music, FocusLostAndRegainedOnTheTitleRestartsTheTitleMusicFromItsBeginning) {
    Driver d;
    GameRoot& g = d.root();
    d.advance(70);
    int first = g.Channel1.id();
    d.focusLost();
    EXPECT_FALSE(g.Channel1.playing());
    d.advance(10);
    d.focusRegained();
    EXPECT_TRUE(g.Channel1.playing());
    EXPECT_NE(g.Channel1.id(), first);  // a new playback: from the beginning
    EXPECT_EQ(g.Channel1.sound(), "music_evolution");
    EXPECT_EQ(d.platform().audio->log.back().loops, 9999);
    EXPECT_EQ(playbacksOf(d, "music_evolution"), 1);
}

TEST(Music, FocusDuringTheOpeningDoesNothing) {
    Driver d;
    d.advance(10);
    d.focusLost();
    d.focusRegained();
    EXPECT_TRUE(d.platform().audio->log.empty());
    d.advance(55);
    EXPECT_EQ(played(d), std::vector<std::string>{"music_evolution"});
}

// A screen that calls for its music while the game is out of focus starts
// nothing then; the regained focus starts the track it called for.
TEST(Music, NoTrackStartsOutOfFocusAndTheRegainStartsTheOneTheScreenCalledFor) {
    struct Case { const char* what; int atFrames; std::function<void(Driver&)> go; const char* track; };
    const Case cases[] = {
        {"the title after the opening", 10, [](Driver& d) { d.advance(60); }, "music_evolution"},
        {"a battle's start", 70, [](Driver& d) { startBattle(d, 4); d.advance(2); }, "music_epic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d;
        GameRoot& g = d.root();
        d.advance(c.atFrames);
        d.focusLost();
        size_t calls = played(d).size();
        c.go(d);
        EXPECT_FALSE(g.Channel1.playing());
        EXPECT_EQ(played(d).size(), calls);
        d.focusRegained();
        EXPECT_TRUE(g.Channel1.playing());
        EXPECT_EQ(g.Channel1.sound(), c.track);
        EXPECT_EQ(playbacksOf(d, c.track), 1);
    }
}

TEST(Music, ARegainedFocusWithoutALossStartsNoSecondCopyOfTheTrack) {
    Driver d;
    GameRoot& g = d.root();
    d.advance(70);
    d.focusRegained();
    d.focusRegained();
    EXPECT_EQ(playbacksOf(d, "music_evolution"), 1);
    EXPECT_TRUE(g.Channel1.playing());
}

TEST(Music, NothingStartsWhileTheMusicCodeIsZeroAndEffectsOutliveAFocusLoss) {
    Driver d;
    GameRoot& g = d.root();
    d.advance(70);
    g.playEffect(5);
    d.set("playing", 0);
    d.focusLost();
    EXPECT_TRUE(g.Channel2.playing());  // the gong goes on
    EXPECT_FALSE(g.Channel1.playing());
    size_t calls = d.platform().audio->log.size();
    d.focusRegained();
    EXPECT_EQ(d.platform().audio->log.size(), calls);
    // Each code names its track.
    for (int code = 1; code <= 3; ++code) {
        d.set("playing", code);
        d.focusLost();
        d.focusRegained();
        EXPECT_EQ(g.Channel1.sound(), g.sound[static_cast<size_t>(code)].name);
    }
}

TEST(Music, TheVictoryMusicPlaysOnceAndEndsWhileALoopedTrackGoesOn) {
    Driver d;
    GameRoot& g = d.root();
    d.advance(70);
    d.jump("field", 1, false);  // a frame that stands still and starts nothing
    g.Channel1.stop();
    d.set("playing", 0);  // as the outcome frames leave it
    g.playMusic(7, 1);
    EXPECT_EQ(d.platform().audio->log.back().loops, 1);
    eng::Playback win = g.Channel1;
    d.advance(30 * 6);  // the victory music lasts six and a half seconds
    EXPECT_TRUE(win.playing());
    d.advance(30);
    EXPECT_FALSE(win.playing());
    d.focusLost();
    d.focusRegained();  // nothing brings it back
    EXPECT_EQ(g.Channel1.id(), win.id());
    // The same stretch of a looped track is still playing.
    g.playMusic(7);
    d.advance(30 * 7);
    EXPECT_TRUE(g.Channel1.playing());
}

TEST(Music, ASoundNumberOutsideTheSevenIsRefusedBeforeAnythingPlays) {
    Driver d;
    GameRoot& g = d.root();
    const size_t calls = d.platform().audio->log.size();
    for (int n : {0, 8, -1}) {
        EXPECT_THROW(g.playMusic(n), std::out_of_range) << n;
        EXPECT_THROW(g.playEffect(n), std::out_of_range) << n;
    }
    EXPECT_EQ(d.platform().audio->log.size(), calls);
}

TEST(Music, AnEndedPlaybackCanBeStoppedHarmlessly) {
    Driver d;
    GameRoot& g = d.root();
    g.playEffect(6);  // the woosh, well under two seconds
    eng::Playback woosh = g.Channel2;
    EXPECT_TRUE(woosh.playing());
    d.advance(60);
    EXPECT_FALSE(woosh.playing());
    g.playEffect(6);
    woosh.stop();  // the old handle does not touch the new playback
    EXPECT_TRUE(g.Channel2.playing());
    EXPECT_FALSE(d.platform().audio->log.back().wasPlaying);
}

TEST(Music, MixerHandlesNeverStopALaterSoundOnTheirChannel) {
    // Runs on SDL's dummy device, in its own process under ctest.
    auto audio = eng::makeMixerAudio();
    if (!audio) GTEST_SKIP() << "the mixer is already open in this process";
    audio->load({{"sound_woosh", Driver::defaultContentDir() + "/sounds/sound_woosh.ogg"}});
    eng::Playback first = audio->play(audio->sound("sound_woosh"), 1);
    EXPECT_TRUE(first.playing());
    first.stop();
    EXPECT_FALSE(first.playing());
    eng::Playback second = audio->play(audio->sound("sound_woosh"), 1);
    EXPECT_TRUE(second.playing());
    first.stop();  // same channel, older generation
    EXPECT_TRUE(second.playing());
    second.stop();
    second.stop();
    EXPECT_FALSE(second.playing());
}

}  // namespace
