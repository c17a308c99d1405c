// Claims: a placed monster takes the cells of its pattern around its own cell
// for its player. Player 1 turns empty cells and player 2's held cells into
// his own held cells (99); player 2 turns empty cells and player 1's held
// cells into his (199). Monster cells, beaten cells and the margin never change.
#include "deck/catalogue_data.h"
#include "shell/game_root.h"

std::vector<bool> GameRoot::claim(int origin, int monster, int player) {
    const int held = player == 1 ? 99 : 199;
    const int othersHeld = player == 1 ? 199 : 99;
    std::vector<bool> taken;
    for (int offset : catalogue::monster(monster).pattern) {
        // Margin cells are plain pieces without a code: cell() gives none.
        eng::Clip* target = cell(origin + offset);
        int code = target ? target->currentFrame() : 0;
        bool take = code == 100 || code == othersHeld;
        if (take) target->gotoAndStop(held);
        taken.push_back(take);
    }
    return taken;
}
