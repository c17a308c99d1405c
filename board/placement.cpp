// Placement: a tap on a board cell puts the shown monster there for the player
// to move, marks his chosen slot used, counts the turn and passes it on.
#include "shell/game_root.h"

void GameRoot::attack(int n) {
    eng::Clip* c = cell(n);
    if (!c) return;
    // Once the match has ended the board is only looked at: a raised cell
    // would cover the end panel and its restart button.
    if (turncount > 16) return;
    // Only an empty or held cell takes a tap.
    int code = c->currentFrame();
    if (code != 100 && code != 99 && code != 199) return;
    // The cell goes on top and is remembered, also when nothing is placed.
    addChild(area[static_cast<size_t>(n)]);
    field = n;
    // The player to move places with a chosen slot...
    int player = playerturn;
    int& selection = player == 1 ? squadselectA : squadselectB;
    if ((player != 1 && player != 2) || selection == 0) return;
    // ...and only the unplaced monster of that slot of his own squad, so that
    // every monster goes down once and a match has exactly sixteen placements.
    const std::vector<int>& list = player == 1 ? array1 : array2;
    const std::array<int, 9>& marks = player == 1 ? squadA : squadB;
    if (selection < 1 || selection > 8 || static_cast<size_t>(selection) > list.size()) return;
    if (marks[static_cast<size_t>(selection)] != 0 || monsterselect == 0 || list[static_cast<size_t>(selection) - 1] != monsterselect) return;
    // The turn is counted as the monster lands, so that its summon animation
    // knows from its start which placement it belongs to. Arriving at the
    // monster's code marks the slot.
    ++turncount;
    c->gotoAndStop(player == 1 ? monsterselect : 100 + monsterselect);
    // The panels swap for the first fifteen placements.
    if (turncount < 16) {
        if (eng::Clip* mine = panel(player)) mine->gotoAndPlay(9);
        if (eng::Clip* theirs = panel(player == 1 ? 2 : 1)) theirs->gotoAndPlay(2);
    }
    // The turn passes and the mover's slot choice is cleared.
    playerturn = player == 1 ? 2 : 1;
    selection = 0;
}
