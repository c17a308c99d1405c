// The restart: from the end panel back to the title, with the board cleared.
#include "shell/game_root.h"

void GameRoot::neustart() {
    // Every board cell goes, wherever it stands: raised by a tap, or moved
    // off the board by arena 11.
    for (int n : boardCells())
        if (const eng::PiecePtr& p = area[static_cast<size_t>(n)]; p && p->parent() == this) removeChild(p.get());
    Channel1.stop();
    gotoAndStop("title", 1);
    // A whole match has come and gone: what it freed goes back.
    platform.giveBackFreedMemory();
}
