// The arena's shape on the board: from the battle's first frame every board
// cell that the arena does not count wears a veil, so players see what counts.
#include "board/arena_data.h"
#include "shell/game_root.h"

#include <algorithm>

void GameRoot::markArena(int arena) {
    // Arena 11 counts every cell still in play; its cells vanish instead.
    const arenas::Shape* shape = arena >= 1 && arena <= arenas::kShaped ? &arenas::shape(arena) : nullptr;
    for (int n : boardCells()) {
        eng::Clip* c = &boardCell(n);
        bool counted = !shape || std::find(shape->begin(), shape->end(), n) != shape->end();
        eng::PiecePtr veil = c->child("outside");
        if (counted && veil) c->removeChild(veil.get());
        if (counted || veil) continue;
        // Added by code, the veil stays above whatever the cell shows.
        veil = platform.content->make("cell_outside", "outside");
        veil->setHittable(false);
        c->addChild(veil);
    }
}
