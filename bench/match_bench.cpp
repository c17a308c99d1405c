// The cost of the frames at the end of a match, headless: a board of sixteen
// idling monsters, and the frame in which the sixteenth placement's count
// decides the match. Neither may rasterise artwork once the cache is warm.
#include <benchmark/benchmark.h>

#include <string>

#include "app/driver.h"

namespace {

const std::vector<int> kSquad1{3, 17, 12, 1, 2, 5, 8, 9};
const std::vector<int> kSquad2{11, 14, 20, 24, 28, 30, 33, 38};
const int kCells[16] = {91, 94, 60, 63, 120, 123, 76, 133, 48, 147, 103, 80, 65, 118, 145, 51};

// Frames with the drawing, so that every picture shown meets the raster cache.
void frames(Driver& d, int n) {
    for (int i = 0; i < n; ++i) {
        d.platform().step();
        d.platform().present();
    }
}

// From the title: a battle of arena 1 with sixteen placements, each as soon
// as the next panel is open; returns with the sixteenth just placed.
void playSixteen(Driver& d) {
    GameRoot& g = d.root();
    g.array1 = kSquad1;
    g.array2 = kSquad2;
    g.fieldselect = 1;
    g.coinflip = {15, 15};  // player 1 begins every time: each match ends alike
    d.jump("game", 1, true);
    frames(d, 110);
    int next[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        int p = g.playerturn;
        int k = ++next[p];
        int m = (p == 1 ? g.array1 : g.array2)[static_cast<size_t>(k) - 1];
        d.tap(std::string(p == 1 ? "insert_team1/insert_team1b/squadfieldA" : "insert_team2/insert_team2b/squadfieldB") +
              std::to_string(k) + "/monster_" + std::to_string(m));
        d.tap("area" + std::to_string(kCells[i]) + "/tile");
        if (i < 15) frames(d, 8);
    }
}

void BM_SixteenMonstersIdling(benchmark::State& state) {
    Driver d;
    playSixteen(d);
    frames(d, 40);  // past the end: the winner's summons loop, the root holds its end frame
    frames(d, 200);
    size_t rasters = d.platform().renderer()->rasterisations();
    for (auto _ : state) frames(d, 1);
    state.counters["rasters_in_loop"] = static_cast<double>(d.platform().renderer()->rasterisations() - rasters);
}
BENCHMARK(BM_SixteenMonstersIdling)->Unit(benchmark::kMicrosecond);

void BM_SixteenthCountFrame(benchmark::State& state) {
    Driver d;
    // A first whole match warms the cache with every picture of an ending.
    playSixteen(d);
    frames(d, 200);
    size_t rasters = d.platform().renderer()->rasterisations();
    for (auto _ : state) {
        state.PauseTiming();
        d.tap("insert_team3/insert_team3b/restart");
        playSixteen(d);
        frames(d, 33);  // the frame before the sixteenth's count
        state.ResumeTiming();
        frames(d, 1);
        state.PauseTiming();
        if (d.root().turncount != 17) state.SkipWithError("the count did not end the match");
        frames(d, 60);
        state.ResumeTiming();
    }
    state.counters["rasters_in_loop"] = static_cast<double>(d.platform().renderer()->rasterisations() - rasters);
}
BENCHMARK(BM_SixteenthCountFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
