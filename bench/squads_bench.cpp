// The squad screen: one frame with the library strip following a finger, and
// the building of the screen at "deck" frame 1 (52 cards, 51 enlarged cards,
// the backdrop and the ready dialog), which must fit in one frame at 30 per second.
#include <benchmark/benchmark.h>

#include "app/driver.h"

namespace {

void enterSquadScreen(Driver& d) {
    d.root().fieldselect = 1;
    d.jump("deck", 1, false);
}

// Both squads full and the ready dialog waiting, the strip dragged up and down.
void BM_SquadScreenFrameMidDrag(benchmark::State& state) {
    Driver d;
    enterSquadScreen(d);
    d.tap("random_a");
    d.tap("random_b");
    d.advance(10);
    const float x = d.root().bibliothek->x() + 1;
    float y = 1590, dy = -12;
    d.stage().pointerDown(x, y);
    d.platform().present();
    size_t rasters = d.platform().renderer()->rasterisations();
    for (auto _ : state) {
        if (y + dy < 1210 || y + dy > 1590) dy = -dy;
        y += dy;
        d.stage().queuePointer(eng::Stage::PointerOp::Move, x, y);
        d.platform().step();
        d.platform().present();
    }
    state.counters["rasters_in_loop"] = static_cast<double>(d.platform().renderer()->rasterisations() - rasters);
}
BENCHMARK(BM_SquadScreenFrameMidDrag)->Unit(benchmark::kMicrosecond);

// "frame_share" is the setup's time as a share of one frame at 30 per second:
// it must stay below 1 (the report prints it with SI prefixes: m is 1/1000).
void BM_SquadScreenSetup(benchmark::State& state) {
    Driver d;
    enterSquadScreen(d);
    for (auto _ : state) d.jump("deck", 1, false);
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 30, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SquadScreenSetup)->Unit(benchmark::kMicrosecond);

}  // namespace
