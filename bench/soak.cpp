// The soak: one process plays many whole matches through the driver, from the
// title menu through the arena choice, random squads, sixteen placements and
// the restart, drawing as it goes, and reports its peak memory, the pieces
// alive and the rasters cached after the tenth match and after the last.
// Exit code 1 when memory grew by more than 5 %, the pieces alive changed, or
// the rasters held ever outgrew the renderer's budget.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/driver.h"
#include "engine/render.h"

namespace {

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

class Soak {
public:
    explicit Soak(Driver& d) : d_(d), g_(d.root()) {}

    // One frame; every few frames drawn, as a window would.
    void frame() {
        d_.advance(1);
        if (++frames_ % 10 == 0) d_.platform().present();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void until(const char* what, const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; !done(); ++i) {
            if (i == limit)
                throw std::runtime_error(std::string("never reached ") + what + " in match " + std::to_string(match_) + " (at \"" +
                                         g_.currentSection() + "\" frame " + std::to_string(g_.sectionFrame()) + ")");
            frame();
        }
    }
    // The menu: the root stands still on the title's first or second frame.
    bool atMenu() { return g_.currentSection() == "title" && g_.sectionFrame() <= 2 && !g_.isPlaying(); }
    bool panelOpen(int p) { return (p == 1 ? g_.insert_team1 : g_.insert_team2)->asClip()->currentFrame() == 8; }

    void play(int arena) {
        ++match_;
        d_.platform().audio->log.clear();  // the tests' record of sounds, not the game's state
        until("the title menu", [&] { return atMenu(); });
        d_.tap("pergament_title/title_start");
        until("the arena choice", [&] { return g_.currentSection() == "field"; });
        d_.tap("fieldbutton_" + std::to_string(arena));
        d_.tap("btn_select");
        until("the squad screen", [&] { return g_.currentSection() == "deck"; });
        d_.tap("random_a");
        d_.tap("random_b");
        frames(8);
        d_.tap("ready/readyc/bereit");
        frames(8);
        d_.tap("ready/readyb/ready_start");
        until("the battle", [&] { return g_.currentSection().rfind("game", 0) == 0; });
        int next[3] = {0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            until("an open panel", [&] { return panelOpen(g_.playerturn); });
            int p = g_.playerturn, k = ++next[p];
            std::string slot = p == 1 ? "insert_team1/insert_team1b/squadfieldA" : "insert_team2/insert_team2b/squadfieldB";
            d_.tap(slot + std::to_string(k) + "/monster_" + std::to_string(g_.squad(p)[static_cast<size_t>(k) - 1]));
            // The first free cell in board order that takes the monster
            // (in arena 11 a vanished cell takes none).
            for (int n : GameRoot::boardCells()) {
                int code = g_.cell(n)->currentFrame();
                if (code != 100 && code != 99 && code != 199) continue;
                d_.tap("area" + std::to_string(n) + "/tile");
                if (g_.turncount == i + 1) break;
            }
            if (g_.turncount != i + 1) throw std::runtime_error("placement " + std::to_string(i + 1) + " was refused in match " + std::to_string(match_));
        }
        until("the end panel", [&] { return g_.sectionFrame() >= 20 && !g_.isPlaying(); });
        d_.tap("insert_team3/insert_team3b/restart");
        until("the title", [&] { return g_.currentSection() == "title"; });
    }

    struct Figures { long rssKb; long pieces; size_t rasters, rasterKb; };
    Figures figures() {
        eng::Renderer& r = *d_.platform().renderer();
        return {peakRssKb(), eng::Piece::liveCount(), r.cached(), r.rasterBytes() / 1024};
    }

private:
    Driver& d_;
    GameRoot& g_;
    long frames_ = 0;
    int match_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int matches = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (matches < 10) {
        std::fprintf(stderr, "usage: soak [MATCHES, at least 10]\n");
        return 2;
    }
    Driver::Options o;
    o.seed = 7;
    Driver d(o);
    Soak s(d);
    Soak::Figures tenth{};
    size_t mostKb = 0;  // the most raster bytes held after any match
    for (int m = 1; m <= matches; ++m) {
        s.play(1 + (m - 1) % 12);
        // Counted at the title menu, where every match leaves the game alike.
        s.until("the title menu", [&] { return s.atMenu(); });
        Soak::Figures f = s.figures();
        if (m == 10) tenth = f;
        mostKb = std::max(mostKb, f.rasterKb);
        if (m == 10 || m % 100 == 0 || m == matches)
            std::printf("after match %4d: peak memory %ld kB, %ld pieces alive, %zu rasters and texts cached, rasters %zu kB\n", m,
                        f.rssKb, f.pieces, f.rasters, f.rasterKb);
    }
    Soak::Figures last = s.figures();
    double growth = 100.0 * static_cast<double>(last.rssKb - tenth.rssKb) / static_cast<double>(tenth.rssKb);
    size_t budgetKb = d.platform().renderer()->rasterBudget() / 1024;
    std::printf("peak memory grew %.2f %% from match 10 to match %d; pieces %ld -> %ld; rasters held at most %zu kB of a budget of %zu kB\n",
                growth, matches, tenth.pieces, last.pieces, mostKb, budgetKb);
    // Rasters come and go as pictures show at new sizes and others go
    // undrawn, so their number is no measure; the bytes they hold are bounded
    // by the budget, and no match may leave more than it behind.
    bool ok = growth <= 5.0 && last.pieces == tenth.pieces && mostKb <= budgetKb;
    std::printf("%s\n", ok ? "flat" : "GREW");
    return ok ? 0 : 1;
}
