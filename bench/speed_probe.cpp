// The game under measurement, for tools/speed. One run does one thing:
//   speed-probe startup [--headless]   start the game up to its first presented frame
//   speed-probe frames N               a still battle with sixteen monsters idling, N frames
//   speed-probe game                   a whole game played through, every frame timed
// Runs end with _exit right after what is measured, as the anchors do.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/driver.h"

// Every allocation through operator new is counted: in the steady state of a
// still battle the game's own code should make none.
static std::atomic<long> gNews{0};
void* operator new(std::size_t n) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

[[noreturn]] void leave() {
    std::fflush(stdout);
    _exit(0);
}

// The resident size now, read without allocating.
long rssKb() {
    int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    char buf[128];
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return 0;
    buf[n] = 0;
    long pages = 0, resident = 0;
    if (std::sscanf(buf, "%ld %ld", &pages, &resident) != 2) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::string slotPath(int player, int slot) {
    return player == 1 ? "insert_team1/insert_team1b/squadfieldA" + std::to_string(slot)
                       : "insert_team2/insert_team2b/squadfieldB" + std::to_string(slot);
}

// What a frame of the played game cost and what it was.
struct FrameTime {
    double ms = 0, tickMs = 0;
    std::string where;
    size_t rasters = 0;
};

class Player {
public:
    Player(Driver& d, bool timed) : d_(d), timed_(timed) {}

    // One frame as the window loop runs it: input, the tick, drawing.
    void frame() {
        eng::Platform& p = d_.platform();
        size_t r0 = p.renderer()->rasterisations();
        double t0 = eng::Platform::nowMs();
        p.pumpEvents();
        p.step();
        double t1 = eng::Platform::nowMs();
        p.present();
        double t2 = eng::Platform::nowMs();
        if (!timed_) return;
        // Paced as the window loop is: the next frame is due a thirtieth of a
        // second after this one began, and a slow frame is not made up for.
        double left = 1000.0 / p.framesPerSecond - (eng::Platform::nowMs() - t0);
        if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(left * 1000)));
        GameRoot& g = d_.root();
        FrameTime f{t2 - t0, t1 - t0, g.currentSection() + " " + std::to_string(g.sectionFrame()),
                    p.renderer()->rasterisations() - r0};
        if (f.ms > worst_.ms) worst_ = f;
        // Pixels held in textures (pictures, texts, the still layer): what the raster budget bounds.
        heldMax_ = std::max(heldMax_, p.renderer()->heldBytes());
        long rss = rssKb();
        // SPEED_PROBE_MEMORY set: how the memory went, frame by frame, on standard error.
        if (traceMemory_) {
            struct mallinfo2 m = mallinfo2();
            std::fprintf(stderr, "memory %d %s rss_kb %ld held_kb %zu heap_in_use_kb %zu heap_free_kb %zu heap_mapped_kb %zu\n", frames_,
                         f.where.c_str(), rss, p.renderer()->heldBytes() / 1024, m.uordblks / 1024, m.fordblks / 1024, m.hblkhd / 1024);
        }
        // What the textures held when the process was largest at a frame's
        // end: the rest is everything else the game keeps.
        if (rss > rssMax_) {
            rssMax_ = rss;
            heldAtRssMax_ = p.renderer()->heldBytes();
            rssMaxWhere_ = f.where;
            heapAtRssMax_ = mallinfo2();
        }
        packedMax_ = std::max(packedMax_, p.renderer()->packedBytes());
        packedCount_ = std::max(packedCount_, p.renderer()->packedCount());
        total_ += f.ms;
        ++frames_;
        if (f.ms > 33 && ++over_ <= 8) slow_ += " " + f.where + " (" + std::to_string(std::lround(f.ms)) + " ms)";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) d_.platform().step();
    }

    // Sixteen placements, turn by turn, each a tap on a slot's monster and one on a cell.
    void placeSixteen(bool drawn) {
        GameRoot& g = d_.root();
        int slotOf[3] = {0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            int mover = g.playerturn;
            int slot = ++slotOf[mover];
            const std::vector<int>& squad = mover == 1 ? g.array1 : g.array2;
            d_.tap(slotPath(mover, slot) + "/monster_" + std::to_string(squad[static_cast<size_t>(slot) - 1]));
            d_.tap("area" + std::to_string(46 + 14 * (i / 8) * 2 + (i % 8)));
            if (drawn) frames(i < 15 ? 10 : 30);
            else step(i < 15 ? 10 : 30);
        }
    }

    void report() const {
        std::printf("slow_frames%s\n", slow_.c_str());
        std::printf("frames %d\nmean_ms %.2f\nover_33ms %d\nworst_ms %.2f\nworst_tick_ms %.2f\nworst_frame %s\nworst_rasters %zu\n",
                    frames_, frames_ ? total_ / frames_ : 0.0, over_, worst_.ms, worst_.tickMs, worst_.where.c_str(), worst_.rasters);
        std::printf("held_kb_max %zu\n", heldMax_ / 1024);
        std::printf("rss_kb_max_at_frame_end %ld\nheld_kb_at_rss_max %zu\nrss_max_frame %s\n", rssMax_, heldAtRssMax_ / 1024,
                    rssMaxWhere_.c_str());
        // The C library's blocks then: those in use, those freed but kept, and
        // those mapped one by one (the larger ones).
        const struct mallinfo2& m = heapAtRssMax_;
        std::printf("heap_kb_at_rss_max in_use %zu kept_free %zu mapped %zu arenas_kb %zu\n", m.uordblks / 1024, m.fordblks / 1024,
                    m.hblkhd / 1024, m.arena / 1024);
        std::printf("packed_kb_max %zu (%zu rasters)\n", packedMax_ / 1024, packedCount_);
    }

private:
    Driver& d_;
    bool timed_;
    FrameTime worst_;
    double total_ = 0;
    long rssMax_ = 0;
    size_t heldAtRssMax_ = 0;
    std::string rssMaxWhere_;
    bool traceMemory_ = std::getenv("SPEED_PROBE_MEMORY") != nullptr;
    struct mallinfo2 heapAtRssMax_ {};
    size_t heldMax_ = 0, packedMax_ = 0, packedCount_ = 0;
    int frames_ = 0, over_ = 0;
    std::string slow_;  // the first frames over 33 ms
};

void enterBattle(Driver& d) {
    GameRoot& g = d.root();
    g.array1 = {1, 2, 3, 4, 5, 6, 7, 8};
    g.array2 = {11, 12, 13, 14, 15, 16, 17, 18};
    g.fieldselect = 1;
    g.playerturn = 1;
    d.jump(GameRoot::battleSection(1), 1, true);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    Driver::Options o;
    o.headless = argc > 2 && !std::strcmp(argv[2], "--headless");
    if (mode == "startup") {
        // Counted up to the moment the first frame is on the screen: what a
        // window then asks its thread for belongs to the frames after.
        o.firstFrameShown = [] { CALLGRIND_STOP_INSTRUMENTATION; };
        Driver d(o);  // a window shows its first frame before the driver is made
        if (o.headless) d.platform().present();
        leave();
    }
    if (mode == "frames" && argc > 2) {
        int n = std::atoi(argv[2]);
        Driver d(o);
        Player p(d, false);
        enterBattle(d);
        p.step(110);  // the coin has opened the first panel
        p.placeSixteen(false);
        p.frames(30);  // every idle animation has been drawn once
        // The steady state: no picture is still being made ahead of need.
        d.platform().renderer()->finishRasters();
        p.frames(2);
        long news = gNews.load();
        p.frames(n);
        if (n > 0) std::printf("news_per_frame %.2f\n", double(gNews.load() - news) / n);
        // What is drawn over the still layer each frame: the frame's own work.
        const eng::Renderer& r = *d.platform().renderer();
        std::printf("live_pieces %zu\nlive_pixels %zu\n", r.livePieces(), r.livePixels());
        leave();
    }
    if (mode == "game") {
        // Every screen as a player first meets it, by taps: the opening, the
        // title, each page of the how-to guide, the credits, the arena choice,
        // the squad screen with an enlarged card, a whole match and the
        // restart back to the title.
        Driver d(o);
        Player p(d, true);
        p.frames(200);  // the opening and the title
        d.tap("pergament_title/title_howto");
        p.frames(15);
        for (int k = 0; k < 8; ++k) {
            d.tap("tutorial/tutscroll/pfeil" + std::to_string(k) + "b");
            p.frames(15);
        }
        d.tap("gobackc");
        p.frames(20);
        d.tap("pergament_title/title_credits");
        p.frames(30);
        d.tap("credits_window/scrollcredits/goback");
        p.frames(20);
        d.tap("pergament_title/title_start");
        p.frames(40);
        d.tap("fieldbutton_1");
        p.frames(10);
        d.tap("btn_select");
        p.frames(30);
        d.tap("deck_window/bibliothek/monster_2");
        p.frames(10);
        d.tap("info_2");
        p.frames(20);
        d.tap("zoom_2");
        p.frames(20);
        d.tap("random_a");
        d.tap("random_b");
        p.frames(10);
        d.tap("ready/readyc/bereit");
        p.frames(10);
        d.tap("ready/readyb/ready_start");
        p.frames(110);
        p.placeSixteen(true);
        p.frames(100);
        d.tap("insert_team3/insert_team3b/restart");
        p.frames(60);
        p.report();
        std::printf("peak_rss_kb %ld\n", peakRssKb());
        leave();
    }
    std::fprintf(stderr, "usage: speed-probe startup [--headless] | frames N | game\n");
    return 2;
}
