// The cost of one frame of the game, headless: the tick and the drawing.
#include <benchmark/benchmark.h>

#include "app/driver.h"

namespace {

void frame(benchmark::State& state, Driver& d) {
    // Warm the raster cache first: artwork is rasterised once per size.
    d.platform().present();
    size_t rasters = d.platform().renderer()->rasterisations();
    for (auto _ : state) {
        d.platform().step();
        d.platform().present();
    }
    state.counters["rasters_in_loop"] = static_cast<double>(d.platform().renderer()->rasterisations() - rasters);
}

void BM_TitleFrame(benchmark::State& state) {
    Driver d;
    d.advance(70);
    d.root().stop();
    frame(state, d);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// The battle screen: the board of 64 cells, both squad panels and the card,
// half the board taken by monsters.
void BM_BattleFrame(benchmark::State& state) {
    Driver d;
    GameRoot& g = d.root();
    g.array1 = {1, 2, 3, 4, 5, 6, 7, 8};
    g.array2 = {11, 12, 13, 14, 15, 16, 17, 18};
    g.fieldselect = 1;
    d.jump("game", 1, true);
    d.advance(110);
    for (int i = 0; i < 32; ++i) {
        int n = 46 + 14 * (i / 8) + (i % 8);
        g.cell(n)->gotoAndStop(i % 2 ? 100 + 11 + i % 8 : 1 + i % 8);
    }
    g.showmonster(3);
    // The monsters' summons have arrived and idle: the frames measured show
    // the board as it stands for most of a match.
    for (int i = 0; i < 40; ++i) {
        d.platform().step();
        d.platform().present();
    }
    frame(state, d);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
