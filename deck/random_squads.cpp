// The random squad fill: a player's squad replaced by eight monsters drawn from
// the pool within his budget, built from the same select, add and remove as a
// player's own taps, so that every squad rule holds for it.
#include "shell/game_root.h"

void GameRoot::rand(int player) {
    do {
        // Clear the squad: each monster goes back to the pool and its cost home.
        for (int k = 1; k <= 8; ++k)
            if (int n = squadSlot(player, k).currentFrame(); n != 100) {
                showmonster(n);
                remove();
            }
        random.shuffle(randomarray);
        // Eight tries from the front of the pool. An add that fails leaves the
        // pool as it was, so the tries after it fail too and the pass is lost.
        for (int i = 0; i < 8 && !randomarray.empty(); ++i) {
            showmonster(randomarray.front());
            add(player);
        }
    } while (randomagain(player));
}

// A pass that left the eighth slot empty ran out of budget: try again. The pool
// always holds eight monsters within 25 points, so a pass eventually fills it.
bool GameRoot::randomagain(int player) { return squadSlot(player, 8).currentFrame() == 100; }
