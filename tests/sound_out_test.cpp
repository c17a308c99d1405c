// The game's sound as it leaves the mixer: the game in a window on SDL's
// offscreen display, its sound on SDL's disk device, and the samples read
// back from the device's file (16-bit stereo at 44.1 kHz).
//
// The file grows as the device writes, at the pace of real time. What it
// holds at a moment was mixed before that moment; what the mixer had mixed
// but not yet written then is a few buffers at most (kInFlight).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/driver.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSamplesPerSecond = 44100.0 * 2;
// The device's buffer and the file's write buffer, with room to spare.
constexpr size_t kInFlight = 4 * 4096;

// Points SDL's disk device at a file of its own while it lives.
class DiskDevice {
public:
    DiskDevice() : file_(fs::temp_directory_path() / ("monster-arena-out-" + std::to_string(::getpid()) + ".raw")) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Drawn in software: a GL driver's allocations would read as leaks.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ::unsetenv("SDL_DISKAUDIODELAY");  // real time
    }
    ~DiskDevice() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_VIDEODRIVER");
        std::error_code ec;
        fs::remove(file_, ec);
    }
    // Samples written so far.
    size_t written() const {
        std::error_code ec;
        auto n = fs::file_size(file_, ec);
        return ec ? 0 : static_cast<size_t>(n / 2);
    }
    std::vector<int16_t> samples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<int16_t> s(written());
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
        s.resize(static_cast<size_t>(in.gcount() / 2));
        return s;
    }

private:
    fs::path file_;
};

size_t firstSounding(const std::vector<int16_t>& s, size_t from = 0) {
    while (from < s.size() && s[from] == 0) ++from;
    return from;
}

size_t lastSounding(const std::vector<int16_t>& s) {
    size_t last = s.size();
    while (last > 0 && s[last - 1] == 0) --last;
    return last;
}

int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

double seconds(size_t samples) { return static_cast<double>(samples) / kSamplesPerSecond; }

// Runs single frames until `reached` holds, at most `limit`; the samples
// written just before the frame that reached it, or SIZE_MAX.
template <typename Reached>
size_t writtenBefore(Driver& d, const DiskDevice& out, int limit, Reached reached) {
    for (int i = 0; i < limit; ++i) {
        size_t before = out.written();
        d.advance(1);
        if (reached()) return before;
    }
    return SIZE_MAX;
}

// The window game on the disk device.
Driver::Options inWindow() {
    Driver::Options o;
    o.seed = 5;
    o.headless = false;
    return o;
}

// Nothing reaches full scale: a clipped sample sticks at one end.
void expectNoClipping(const std::vector<int16_t>& s) {
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    ASSERT_FALSE(s.empty());
    EXPECT_GT(*lo, -32768);
    EXPECT_LT(*hi, 32767);
}

TEST(SoundOut, TheTitleMusicStartsOnTheTitlesFirstFrameAndAFocusLossSilencesIt) {
    DiskDevice out;
    size_t title = 0, titleShown = 0, lost = 0, regained = 0;
    {
        Driver d(inWindow());
        GameRoot& g = d.root();
        ASSERT_FALSE(d.platform().audio->silent()) << "the disk device did not open";
        title = writtenBefore(d, out, 200, [&] { return g.currentSection() == "title" && g.sectionFrame() == 1; });
        ASSERT_NE(title, SIZE_MAX) << "the title never came";
        d.advance(15);
        titleShown = out.written();
        d.focusLost();
        lost = out.written();
        d.advance(30);
        regained = out.written();
        d.focusRegained();
        d.advance(5);
    }  // closing the device writes out the rest
    const std::vector<int16_t> s = out.samples();

    // The opening is silent; the music begins with the title's first frame.
    const size_t music = firstSounding(s);
    EXPECT_GE(music, title) << "sound before the title, at " << seconds(music) << " s";
    EXPECT_GT(seconds(title), 1.5) << "the opening went by too fast to tell";
    EXPECT_LT(music, titleShown) << "no sound half a second into the title";

    // Focus lost: silence (after the sound's short fade) until it returns.
    ASSERT_GT(regained, lost + kInFlight + size_t(0.5 * kSamplesPerSecond));
    EXPECT_GT(peak(s, music, lost - kInFlight), 1000) << "the music had stopped before the focus left";
    const size_t heard = firstSounding(s, lost + kInFlight);
    EXPECT_GE(heard, regained) << "sound " << seconds(heard - lost) << " s after the focus left";
    EXPECT_LT(heard, s.size()) << "no sound after the focus returned";
    expectNoClipping(s);
}

TEST(SoundOut, NoSampleClipsOverAWholeMatchAndTheVictoryMusicPlaysOnce) {
    DiskDevice out;
    size_t won = 0, wonShown = 0, end = 0;
    const double winSeconds = eng::soundSeconds(Driver::defaultContentDir() + "/sounds/music_win.ogg");
    {
        Driver d(inWindow());
        GameRoot& g = d.root();
        ASSERT_FALSE(d.platform().audio->silent()) << "the disk device did not open";
        startBattle(d, 2);
        d.advance(110);  // the coin falls and the first panel opens
        placeMonsters(d, 16);
        won = writtenBefore(d, out, 150, [&] { return g.Channel1.sound() == "music_win"; });
        ASSERT_NE(won, SIZE_MAX) << "the victory music never started";
        wonShown = out.written();
        for (int i = 0; i < 30 * 30 && g.Channel1.playing(); ++i) d.advance(1);
        ASSERT_FALSE(g.Channel1.playing()) << "the victory music never ended";
        d.advance(45);
        end = out.written();
    }
    const std::vector<int16_t> s = out.samples();
    ASSERT_GE(s.size(), end);
    expectNoClipping(s);

    // The victory music is the last sound: it ends one track's length after it
    // began, and silence follows.
    const size_t last = lastSounding(s);
    EXPECT_GT(seconds(last) - seconds(won), winSeconds - 0.1) << "the victory music was cut short";
    EXPECT_LT(seconds(last) - seconds(wonShown), winSeconds + 0.3) << "the victory music played on";
    EXPECT_GT(seconds(end) - seconds(last), 1.0) << "sound went on after the victory music";
}

}  // namespace
