// The shown card: the card of the monster last selected, at one fixed place.
#include "shell/game_root.h"

namespace {
constexpr float kCardX = 68, kCardY = 52;
}

void GameRoot::makeCards() {
    for (int n = 0; n <= 51; ++n) {
        auto card = platform.content->make("Info_" + std::to_string(n), "info_" + std::to_string(n));
        info[static_cast<size_t>(n)] = card;
    }
}

void GameRoot::showmonster(int n) {
    if (n < 1 || n > 51) return;
    // Once the match's outcome has taken the card away, selections change nothing.
    const eng::PiecePtr& shown = info[static_cast<size_t>(monsterselect)];
    if (!shown || shown->parent() != this) return;
    removeChild(shown.get());
    monsterselect = n;
    monsterattack = cost(n);
    const eng::PiecePtr& card = info[static_cast<size_t>(n)];
    card->setPosition(kCardX, kCardY);
    addChild(card);
    // A tap on the card opens its enlarged card: too large to keep them all
    // made, it is made now, while the player looks at the card.
    platform.foresee("Zoom_" + std::to_string(n));
}
