// The catalogue: 51 monsters and what each costs to take into a squad.
#include "shell/game_root.h"

namespace {
// Costs by monster number (index 0 unused). They add up to 145.
constexpr int kCost[52] = {0,
    4, 4, 6, 3, 3, 1, 3, 3, 3, 0,   // 1 .. 10
    4, 5, 2, 4, 3, 4, 6, 2, 2, 4,   // 11 .. 20
    1, 0, 3, 4, 3, 2, 3, 4, 4, 4,   // 21 .. 30
    1, 2, 5, 1, 4, 3, 4, 4, 3, 3,   // 31 .. 40
    2, 2, 2, 0, 3, 1, 0, 3, 2, 4,   // 41 .. 50
    2};
}  // namespace

int GameRoot::cost(int monster) { return monster >= 1 && monster <= 51 ? kCost[monster] : 0; }
