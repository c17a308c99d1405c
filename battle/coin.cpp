// The coin toss: frame 14 stops the root on frame 15 or 16 at random; the coin
// clip there gives the first turn to its player and opens his panel.
#include "shell/game_root.h"

void GameRoot::coinToss() {
    random.shuffle(coinflip);  // one draw: each frame comes first with probability one half
    gotoAndStop(coinflip.front());
}

void GameRoot::registerBattleClasses() {
    struct Coin { const char* cls; int player; };
    static const Coin coins[2] = {{"coinb_261", 1}, {"coinb2_264", 2}};
    for (const Coin& coin : coins) {
        const Coin* cn = &coin;
        platform.content->onClass(coin.cls, [this, cn](eng::Clip& clip) {
            eng::Clip* c = &clip;
            clip.addFrameScript(84, [this, cn] {
                playerturn = cn->player;
                if (eng::Clip* p = panel(cn->player)) p->gotoAndPlay(2);
            });
            clip.addFrameScript(89, [c] { c->stop(); });
        });
    }
}
