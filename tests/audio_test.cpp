// The mixer on SDL's dummy and disk devices: handles per mixer, handles that
// outlive their mixer, loop counts of streamed music, levels and the ramp of
// a stopped sound, measured on what the mixer writes out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/driver.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> contentSounds() {
    std::map<std::string, std::string> files;
    for (auto& e : fs::directory_iterator(fs::path(Driver::defaultContentDir()) / "sounds"))
        if (e.path().extension() == ".ogg") files[e.path().stem().string()] = e.path().string();
    return files;
}

// Waits (a bounded while) for a playback to end.
bool waitForEnd(const eng::Playback& p, double seconds = 30) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (p.playing()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// What one mixer wrote to SDL's disk device (16-bit stereo at 44.1 kHz) while
// `use` ran on it; delayMs is the device's wait per buffer (0: as fast as it can).
std::vector<int16_t> throughDisk(int delayMs, const std::function<void(eng::Audio&)>& use) {
    fs::path file = fs::temp_directory_path() / ("monster-arena-disk-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", std::to_string(delayMs).c_str(), 1);
    {
        std::string why;
        auto audio = eng::makeMixerAudio(&why);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!audio) {
            ADD_FAILURE() << "the disk device does not open: " << why;
            return {};
        }
        audio->load(contentSounds());
        use(*audio);
    }  // closing the mixer closes the file
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    fs::remove(file);
    return samples;
}

int peakOf(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

// First and one past the last sample that is not silence.
std::pair<size_t, size_t> soundingSpan(const std::vector<int16_t>& s) {
    size_t first = 0, last = s.size();
    while (first < s.size() && s[first] == 0) ++first;
    while (last > first && s[last - 1] == 0) --last;
    return {first, last};
}

constexpr double kSamplesPerSecond = 44100.0 * 2;

TEST(Mixer, EachMixerKeepsItsOwnRecordsAndAHandleOutlivesItsMixerHarmlessly) {
    eng::Playback survivor;
    for (int round = 1; round <= 2; ++round) {
        auto audio = eng::makeMixerAudio();
        ASSERT_TRUE(audio) << "round " << round;
        std::string why;
        EXPECT_FALSE(eng::makeMixerAudio(&why)) << "only one mixer at a time";
        EXPECT_FALSE(why.empty());
        audio->load(contentSounds());
        eng::Playback effect = audio->play(audio->sound("sound_woosh"), 1);
        eng::Playback music = audio->play(audio->sound("music_win"), 1);
        EXPECT_TRUE(effect.playing()) << "round " << round;
        EXPECT_TRUE(music.playing()) << "round " << round;
        effect.stop();
        music.stop();
        EXPECT_FALSE(effect.playing());
        EXPECT_FALSE(music.playing());
        survivor = audio->play(audio->sound("music_epic"), 9999);
    }
    EXPECT_FALSE(survivor.playing());
    survivor.stop();
    // The same for the recorder that stands in when there is no device.
    auto recorder = eng::makeRecordingAudio(30);
    recorder->load(contentSounds());
    eng::Playback p = recorder->play(recorder->sound("sound_gong"), 1);
    EXPECT_TRUE(p.playing());
    recorder.reset();
    EXPECT_FALSE(p.playing());
    p.stop();
}

TEST(Mixer, AStreamedTrackPlaysItsLoopCountAndThenEnds) {
    double trackSeconds = eng::soundSeconds(contentSounds().at("music_win"));
    auto span = [&](int loops) {
        bool ended = false;
        auto s = throughDisk(1, [&](eng::Audio& a) { ended = waitForEnd(a.play(a.sound("music_win"), loops)); });
        EXPECT_TRUE(ended) << loops << " plays never end";
        auto [first, last] = soundingSpan(s);
        return double(last - first) / kSamplesPerSecond;
    };
    double once = span(1), twice = span(2);
    EXPECT_GT(once, trackSeconds - 0.5);
    EXPECT_NEAR(twice - once, trackSeconds, 0.05);
}

TEST(Mixer, MusicAndAnyOneEffectTogetherStayBelowFullScale) {
    // Each sound's peak as the mixer writes it out, alone; music and an effect
    // at once can at worst add their peaks.
    const char* music[] = {"music_evolution", "music_theduel", "music_epic", "music_win"};
    const char* effects[] = {"sound_summon", "sound_gong", "sound_woosh"};
    std::map<std::string, int> peak;
    for (auto list : {std::vector<const char*>(std::begin(music), std::end(music)),
                      std::vector<const char*>(std::begin(effects), std::end(effects))})
        for (const char* name : list)
            peak[name] = peakOf(throughDisk(0, [&](eng::Audio& a) { EXPECT_TRUE(waitForEnd(a.play(a.sound(name), 1))) << name; }));
    for (const char* m : music)
        for (const char* e : effects) {
            EXPECT_GT(peak[m], 32768 / 4) << m << " is all but silent";
            EXPECT_LT(peak[m] + peak[e], 32767) << m << " with " << e;
        }
}

TEST(Mixer, AStoppedSoundDiesAwayOverAFewMillisecondsAndCountsAsStoppedAtOnce) {
    for (const char* name : {"music_epic", "sound_gong"}) {
        bool stoppedAtOnce = false;
        auto s = throughDisk(1, [&](eng::Audio& a) {
            // Looped, so that it still plays however late this thread wakes.
            eng::Playback p = a.play(a.sound(name), 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ASSERT_TRUE(p.playing()) << name;
            p.stop();
            stoppedAtOnce = !p.playing();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the ramp is written out
        });
        EXPECT_TRUE(stoppedAtOnce) << name;
        // Its last millisecond is far quieter than the sound just before the
        // ramp; a cut would end at full strength.
        auto [first, last] = soundingSpan(s);
        const size_t ms = size_t(kSamplesPerSecond / 1000);
        ASSERT_GT(last - first, 40 * ms) << name;
        int before = peakOf(s, last - 30 * ms, last - 6 * ms), end = peakOf(s, last - ms, last);
        EXPECT_GT(before, 1000) << name;
        EXPECT_LT(end, before * 3 / 10) << name << ": " << end << " in the last millisecond, " << before << " before";
    }
}

}  // namespace
