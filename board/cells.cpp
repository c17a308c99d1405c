// Board cells: a cell's frame is its cell code. Arriving at a monster's code
// marks the squad slot that the monster's player chose as used.
#include "shell/game_root.h"

namespace {
void markChosen(int selection, std::array<int, 9>& marks) {
    for (int k = 1; k <= 8; ++k)
        if (selection == k) marks[static_cast<size_t>(k)] = 1;
}
}  // namespace

void GameRoot::registerBoardClasses() {
    platform.content->onClass("area_99", [this](eng::Clip& cellClip) {
        eng::Clip* c = &cellClip;
        for (int code = 1; code <= 51; ++code)
            cellClip.addFrameScript(code, [this, c] {
                c->stop();
                markChosen(squadselectA, squadA);
            });
        for (int code = 101; code <= 151; ++code)
            cellClip.addFrameScript(code, [this, c] {
                c->stop();
                markChosen(squadselectB, squadB);
            });
        for (int code : {98, 99, 100, 198, 199}) cellClip.addFrameScript(code, [c] { c->stop(); });
    });
    registerPanelClasses();
}
