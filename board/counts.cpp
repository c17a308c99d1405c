// The arena counts: how many of the arena's counted cells each player holds,
// shown in the status texts, and the end of the match after the sixteenth
// placement's count.
#include "board/arena_data.h"
#include "shell/game_root.h"

#include <algorithm>

void GameRoot::check(int arena) {
    // Arena 12 (random) is replaced before any battle: its count does nothing.
    if (arena < 1 || arena > arenas::kShaped + 1) return;
    if (arena == arenas::kShaped + 1) vanishStep();
    win1 = 0;
    win2 = 0;
    auto tally = [this](int n) {
        eng::Clip* c = cell(n);
        int code = c ? c->currentFrame() : 100;
        if (code < 100) ++win1;
        if (code > 100) ++win2;
    };
    if (arena <= arenas::kShaped) {
        for (int n : arenas::shape(arena)) tally(n);
    } else {
        for (int n : boardCells())
            if (std::find(vanish.begin(), vanish.end(), n) != vanish.end()) tally(n);
    }
    if (status_a) status_a->setText(std::to_string(win1));
    if (status_b) status_b->setText(std::to_string(win2));
}

void GameRoot::vanishStep() {
    // Arena 11 loses the head of its list: the cell moves off the board,
    // keeps its code and its summon, and no longer counts.
    if (vanish.empty()) return;
    int n = vanish.front();
    vanish.erase(vanish.begin());
    eng::Clip& c = boardCell(n);
    c.setX(c.x() - 2000);
}

void GameRoot::countPlacement(int placement) {
    check(fieldselect);
    // Only the sixteenth placement's count ends the match, after the claims of
    // all sixteen monsters; an earlier placement's count that comes after the
    // sixteenth placement only counts and shows.
    if (placement == 16 && turncount == 16) endMatch();
}

void GameRoot::endMatch() {
    for (int player = 1; player <= 2; ++player)
        if (eng::Clip* p = panel(player); p && p->currentFrame() == 8) p->gotoAndPlay(9);
    needClip("insert_team3").gotoAndPlay(2);
    ++turncount;
    gotoAndPlay(win1 > win2 ? 20 : win2 > win1 ? 40 : 60);
}
