// Squads and budgets: each player's eight monsters, paid from 25 points. The
// monster acted on is always the one whose card is shown.
#include <algorithm>

#include "shell/game_root.h"

namespace {
constexpr float kThumbSize = 195;

bool holds(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }
void drop(std::vector<int>& v, int n) { v.erase(std::remove(v.begin(), v.end(), n), v.end()); }
}  // namespace

void GameRoot::add(int player) {
    const int other = 3 - player;
    const int n = monsterselect, c = monsterattack;
    std::vector<int>& mine = squad(player);
    if (n < 1 || n > 51 || c > points(player) || mine.size() >= 8 || holds(mine, n)) return;
    mine.push_back(n);
    drop(randomarray, n);
    // Taking a monster from the other squad: it leaves his list, his slot for it
    // empties (the gap stays) and he gets its cost back.
    drop(squad(other), n);
    thumbnail(n)->setSize(0, 0);
    points(player) -= c;
    showBudget(player);
    for (int k = 1; k <= 8; ++k)
        if (eng::Clip& slot = squadSlot(player, k); slot.currentFrame() == 100) {
            slot.gotoAndStop(n);
            break;
        }
    for (int k = 1; k <= 8; ++k)
        if (eng::Clip& slot = squadSlot(other, k); slot.currentFrame() == n) {
            slot.gotoAndStop(100);
            points(other) += c;
            showBudget(other);
            break;
        }
    bereitplate();
}

void GameRoot::remove() {
    const int n = monsterselect, c = monsterattack;
    if (n < 1 || n > 51) return;
    thumbnail(n)->setSize(kThumbSize, kThumbSize);
    for (int player = 1; player <= 2; ++player)
        for (int k = 1; k <= 8; ++k)
            if (eng::Clip& slot = squadSlot(player, k); slot.currentFrame() == n) {
                slot.gotoAndStop(100);
                drop(squad(player), n);
                randomarray.push_back(n);
                points(player) += c;
                showBudget(player);
            }
    bereitplate();
}
