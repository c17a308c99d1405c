// The squad slot: its frame is the monster it shows (100 = empty); a tap on
// the monster's picture selects that monster.
#include "shell/game_root.h"

void GameRoot::registerSlotClass() {
    platform.content->onClass("squadfield_89", [this](eng::Clip& slot) {
        eng::Clip* s = &slot;
        for (int n = 1; n <= 51; ++n)
            slot.addFrameScript(n, [this, s, n] {
                s->stop();
                s->need("monster_" + std::to_string(n))->on(eng::InputKind::Tap, "showmonster" + std::to_string(n), [this, n](const eng::PointerEvent&) { showmonster(n); });
            });
    });
}
