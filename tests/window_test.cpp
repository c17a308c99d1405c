// The game in a real window: a virtual X display of its own (Xvfb), real
// mouse clicks (xdotool) at the window points that the letterbox puts the
// pieces at, and the screen's pixels compared with the headless picture of
// the same frame. Skipped, saying why, where no display server can start.
//
// The window game and a headless game run side by side with the same seed:
// the headless one says where each piece is and how many frames to wait;
// the window one gets the same frames through its script and the taps only
// as clicks on the display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/driver.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The window is set to 720 by 960 pixels: the 1080 by 1920 stage shows at
// half size, between black bars 90 pixels wide at the left and right. The
// headless picture is the stage at the same half size, 540 by 960.
constexpr int kWindowW = 720, kWindowH = 960;
constexpr float kScale = 0.5f;
constexpr int kBarW = 90;
constexpr int kScreenW = 800, kScreenH = 1000;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Starts a program with this process's environment and `extra` on top;
// `fds` puts our descriptors at the child's numbers (from, to).
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra,
            const std::vector<std::pair<int, int>>& fds) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        bool replaced = false;
        for (const auto& x : extra) replaced |= v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced) env.push_back(v);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        for (auto [from, to] : fds) {
            if (from == to) ::fcntl(from, F_SETFD, 0);
            else ::dup2(from, to);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Ends a child we started: SIGTERM, then its exit status (-1 if it had to be killed).
int stopChild(pid_t pid) {
    if (pid <= 0) return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// A line from a descriptor, waiting at most `ms`; false at its end or time out.
bool readLine(int fd, std::string& buffer, std::string& line, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        size_t nl = buffer.find('\n');
        if (nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) return false;
        char chunk[65536];
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

// Xvfb on a display number it picks itself, its screen kept in a file.
class VirtualDisplay {
public:
    bool start(std::string& why) {
        if (!onPath("Xvfb")) {
            why = "Xvfb is not installed (tools/install-deps installs it)";
            return false;
        }
        dir_ = fs::temp_directory_path() / ("monster-arena-x-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        int number[2];
        if (::pipe2(number, O_CLOEXEC) != 0) return why = "no pipe", false;
        int log = ::open((dir_ / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        pid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                      "-fbdir", dir_.string(), "-nolisten", "tcp", "-noreset"},
                     {}, {{number[1], 3}, {log, 1}, {log, 2}});
        ::close(number[1]);
        ::close(log);
        std::string buffer, line;
        bool ok = readLine(number[0], buffer, line, 15000) && !line.empty();
        ::close(number[0]);
        if (!ok) {
            std::ifstream in(dir_ / "log");
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            why = "Xvfb gave no display within 15 s" + (text.empty() ? std::string() : ": " + text.substr(0, 400));
            return false;
        }
        display_ = ":" + line;
        return true;
    }
    ~VirtualDisplay() {
        stopChild(pid_);
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    const std::string& display() const { return display_; }

    // Runs xdotool on this display; its output, or false when it fails.
    bool xdotool(const std::string& args, std::string* out = nullptr) const {
        std::string cmd = "DISPLAY=" + display_ + " timeout 20 xdotool " + args + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return false;
        std::string text;
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0) text.append(chunk, n);
        int rc = ::pclose(p);
        if (out) *out = text;
        return rc == 0;
    }

    // The screen as the display shows it, 0xRRGGBB per pixel, read from the
    // X window dump that Xvfb keeps its screen in.
    bool screen(std::vector<uint32_t>& px, std::string& why) const {
        std::ifstream in(dir_ / "Xvfb_screen0", std::ios::binary);
        std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto card = [&](size_t i) {
            const unsigned char* b = f.data() + 4 * i;  // the header is big-endian
            return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
        };
        if (f.size() < 100) return why = "no screen file", false;
        const uint32_t headerSize = card(0), width = card(4), height = card(5), byteOrder = card(7), bits = card(11),
                       stride = card(12), redMask = card(14), greenMask = card(15), blueMask = card(16), colours = card(19);
        const size_t data = headerSize + 12 * size_t(colours);
        if (width != kScreenW || height != kScreenH || bits != 32 || byteOrder != 0 || redMask != 0xff0000 ||
            greenMask != 0xff00 || blueMask != 0xff || f.size() < data + size_t(stride) * height)
            return why = "an unexpected screen format", false;
        px.assign(size_t(width) * height, 0);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const unsigned char* b = f.data() + data + size_t(y) * stride + 4 * x;
                px[size_t(y) * width + x] = uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
            }
        return true;
    }

private:
    fs::path dir_;
    std::string display_;
    pid_t pid_ = -1;
};

// The game binary in a window on the display, driven through its script.
class WindowGame {
public:
    explicit WindowGame(const std::string& display) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> env = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
#if defined(__SANITIZE_ADDRESS__)
        // A GL driver's allocations would read as leaks: draw in software.
        env.push_back("SDL_RENDER_DRIVER=software");
        env.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
#endif
        pid_ = spawn({MONSTER_ARENA_BINARY, "--seed", "7", "--script", "-"}, env, {{in[0], 0}, {out[1], 1}});
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~WindowGame() {
        if (pid_ > 0) stop();
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
    }
    void say(const std::string& line) {
        std::string s = line + "\n";
        for (size_t done = 0; done < s.size();) {
            ssize_t n = ::write(to_, s.data() + done, s.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // The state after every command sent so far has run; null if the game
    // did not answer within a minute.
    json state() {
        say("dump");
        std::string line;
        if (!readLine(from_, buffer_, line, 60000)) return nullptr;
        return json::parse(line, nullptr, false);
    }
    // Ends the game as a stop signal does; its exit status.
    int stop() {
        int status = stopChild(pid_);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

// The fields both games must agree on; which voice a sound plays on and
// whether a device has finished it are the sound backend's own.
json comparable(json fields) {
    for (const char* ch : {"Channel1", "Channel2"})
        if (fields[ch].is_object()) fields[ch] = fields[ch]["sound"];
    return fields;
}

int channelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return d;
}

TEST(RealWindow, ClicksAtTheLetterboxedPointsPlayTheFirstPlacementsAndTheScreenShowsTheHeadlessPicture) {
    VirtualDisplay x;
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << "no display server could start: " << why;
    if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (tools/install-deps installs it)";

    WindowGame game(x.display());
    ASSERT_TRUE(game.state().is_object()) << "the game did not answer from its window";
    std::string id;
    ASSERT_TRUE(x.xdotool("search --name '^Monster Arena$'", &id)) << "no game window on the display: " << id;
    id = id.substr(0, id.find('\n'));
    std::string geometry;
    ASSERT_TRUE(x.xdotool("windowsize --sync " + id + " " + std::to_string(kWindowW) + " " + std::to_string(kWindowH) +
                          " windowmove " + id + " 0 0 getwindowgeometry --shell " + id,
                          &geometry));
    ASSERT_NE(geometry.find("X=0\nY=0\nWIDTH=720\nHEIGHT=960"), std::string::npos) << geometry;

    Driver h(Driver::Options{7, true, ""});
    GameRoot& g = h.root();
    auto both = [&](int frames) {
        h.advance(frames);
        game.say("wait " + std::to_string(frames));
    };
    auto framesUntil = [&](const std::string& section, int limit) {
        int n = 0;
        while (n < limit && g.currentSection() != section) ++n, h.advance(1);
        game.say("wait " + std::to_string(n));
        return g.currentSection() == section;
    };
    // A click on the window pixel that shows the piece's centre; the headless
    // game takes its tap at the stage point that pixel stands for.
    auto click = [&](const std::string& path) {
        float sx = 0, sy = 0;
        h.centreOf(path, sx, sy);
        const int px = kBarW + int(std::lround(sx * kScale)), py = int(std::lround(sy * kScale));
        ASSERT_TRUE(game.state().is_object()) << "no answer before the click on " << path;
        ASSERT_TRUE(x.xdotool("mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1")) << path;
        game.say("wait 1");
        const float tx = float(px - kBarW) / kScale, ty = float(py) / kScale;
        h.stage().queuePointer(eng::Stage::PointerOp::Down, tx, ty);
        h.stage().queuePointer(eng::Stage::PointerOp::Up, tx, ty);
        h.advance(1);
        json w = game.state();
        ASSERT_TRUE(w.is_object()) << "no answer after the click on " << path;
        ASSERT_EQ(comparable(w["fields"]), comparable(h.fields())) << "the window took the click on " << path << " otherwise";
    };

    // From the title to the battle, by clicks alone.
    both(66);
    ASSERT_NO_FATAL_FAILURE(click("pergament_title/title_start"));
    ASSERT_TRUE(framesUntil("field", 40));
    ASSERT_NO_FATAL_FAILURE(click("fieldbutton_2"));
    ASSERT_NO_FATAL_FAILURE(click("btn_select"));
    ASSERT_EQ(g.currentSection(), "deck");
    ASSERT_NO_FATAL_FAILURE(click("random_a"));
    ASSERT_NO_FATAL_FAILURE(click("random_b"));
    both(10);
    ASSERT_NO_FATAL_FAILURE(click("ready/readyc/bereit"));
    both(10);
    ASSERT_NO_FATAL_FAILURE(click("ready/readyb/ready_start"));
    ASSERT_TRUE(framesUntil("game2", 30));
    both(110);  // the coin falls and the first panel opens

    // The first placements: each player's first two monsters, on the first free cells.
    for (int placed = 0; placed < 4; ++placed) {
        const int p = g.playerturn, k = placed / 2 + 1;
        const int monster = (p == 1 ? g.array1 : g.array2)[size_t(k - 1)];
        ASSERT_NO_FATAL_FAILURE(click(std::string(p == 1 ? "insert_team1/insert_team1b/squadfieldA" : "insert_team2/insert_team2b/squadfieldB") +
                                      std::to_string(k) + "/monster_" + std::to_string(monster)));
        int target = 0;
        for (int n : GameRoot::boardCells())
            if (g.cell(n)->currentFrame() == 100) {
                target = n;
                break;
            }
        ASSERT_NE(target, 0);
        ASSERT_NO_FATAL_FAILURE(click("area" + std::to_string(target) + "/tile"));
        ASSERT_EQ(g.turncount, placed + 1);
        both(12);
    }
    both(20);

    // The window draws the frame it stands on; the display then shows it.
    const fs::path shot = fs::temp_directory_path() / ("monster-arena-window-" + std::to_string(::getpid()) + ".png");
    game.say("screenshot " + shot.string());
    ASSERT_TRUE(game.state().is_object());
    std::error_code ec;
    fs::remove(shot, ec);
    h.platform().present();
    eng::Renderer& r = *h.platform().renderer();
    constexpr int kW = kWindowW - 2 * kBarW, kH = kWindowH;
    std::vector<uint32_t> expected(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int sx = 0; sx < kW; ++sx) expected[size_t(y) * kW + size_t(sx)] = r.pixelAt((sx + 0.5f) / kScale, (y + 0.5f) / kScale) & 0xffffff;
    // The window's renderer may place a scaled picture's edge a pixel aside
    // or size it a pixel larger, and blend a little differently: a window
    // pixel matches when it is near the headless colour at its place or at a
    // neighbour's. Nearly all pixels match, and no patch of the picture is
    // missing or misplaced: in each block of 30 by 30 pixels most match.
    auto matches = [&](const std::vector<uint32_t>& screen, int sx, int y) {
        const uint32_t shown = screen[size_t(y) * kScreenW + size_t(kBarW + sx)];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int ex = std::clamp(sx + dx, 0, kW - 1), ey = std::clamp(y + dy, 0, kH - 1);
                if (channelDiff(shown, expected[size_t(ey) * kW + size_t(ex)]) <= 32) return true;
            }
        return false;
    };
    constexpr int kBlock = 30, kBlocksX = kW / kBlock;
    double close = 0, worst = 0, bars = 0;
    int worstX = 0, worstY = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<uint32_t> screen;
        ASSERT_TRUE(x.screen(screen, why)) << why;
        std::vector<int> blockMisses(size_t(kBlocksX) * (kH / kBlock), 0);
        size_t misses = 0, dark = 0, barPixels = 0;
        for (int y = 0; y < kH; ++y) {
            for (int sx = 0; sx < kW; ++sx)
                if (!matches(screen, sx, y)) ++misses, ++blockMisses[size_t(y / kBlock * kBlocksX + sx / kBlock)];
            for (int bx = 0; bx < kBarW; ++bx, barPixels += 2) {
                dark += screen[size_t(y) * kScreenW + size_t(bx)] == 0;
                dark += screen[size_t(y) * kScreenW + size_t(kWindowW - 1 - bx)] == 0;
            }
        }
        const auto w = std::max_element(blockMisses.begin(), blockMisses.end());
        const int b = int(w - blockMisses.begin());
        close = 1 - double(misses) / double(expected.size());
        worst = 1 - double(*w) / (kBlock * kBlock);
        worstX = b % kBlocksX * kBlock / kScale, worstY = b / kBlocksX * kBlock / kScale;
        bars = double(dark) / double(barPixels);
        if (close >= 0.997 && worst >= 0.85 && bars == 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the display may not show it yet
    }
    EXPECT_GE(worst, 0.85) << "the window's picture differs from the headless one near (" << worstX << ", " << worstY << ") on the stage";
    EXPECT_GE(close, 0.997) << "the window's picture differs from the headless one in " << (1 - close) * 100 << " % of its pixels";

    const int status = game.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << "the game ended with status " << status;
}

}  // namespace
