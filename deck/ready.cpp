// The ready dialog: it comes in when both squads hold eight, waits for ready,
// then for start or back; start plays the gong and leads into the battle.
#include "shell/game_root.h"

namespace {
constexpr float kDialogX = 75, kDialogY = 3170;
constexpr int kFirstStop = 7, kSecondStop = 15, kAfterStart = 16, kBattle = 22, kAfterBack = 23, kBackDone = 29,
              kWithdraw = 30, kWithdrawn = 36;
}  // namespace

void GameRoot::registerReadyClass() {
    platform.content->onClass("Ready", [this](eng::Clip& dialog) {
        eng::Clip* d = &dialog;
        auto hook = [this, d](const std::string& holder, const std::string& button, const std::string& handler,
                              void (GameRoot::*fn)(eng::Clip&)) {
            d->need(holder + "/" + button)->on(eng::InputKind::Tap, handler, [this, d, fn](const eng::PointerEvent&) { (this->*fn)(*d); });
        };
        dialog.addFrameScript(kFirstStop, [d, hook] {
            d->stop();
            hook("readyc", "bereit", "bereit", &GameRoot::bereit);
        });
        dialog.addFrameScript(kSecondStop, [d, hook] {
            d->stop();
            hook("readyb", "ready_start", "startgame", &GameRoot::startgame);
            hook("readyb", "ready_back", "canclegame", &GameRoot::canclegame);
        });
        dialog.addFrameScript(kBattle, [this, d] {
            d->stop();
            // A squad may have dropped below eight since the start was tapped;
            // the battle needs eight in each, so the dialog goes back instead.
            if (array1.size() != 8 || array2.size() != 8) {
                d->gotoAndPlay(kWithdraw);
                return;
            }
            if (fieldselect >= 1 && fieldselect <= 11) gotoAndPlay(battleSection(fieldselect), 1);
            d->removeFromParent();  // its work is done: left on the root it would lie over later screens
        });
        dialog.addFrameScript(kBackDone, [d] {
            d->stop();
            d->removeFromParent();
        });
        dialog.addFrameScript(kWithdrawn, [d] {
            d->stop();
            d->removeFromParent();
        });
    });
}

void GameRoot::bereitplate() {
    if (!ready) return;
    eng::Clip& dialog = *ready->asClip();
    if (array1.size() == 8 && array2.size() == 8) {
        addChild(ready);
        ready->setPosition(kDialogX, kDialogY);
        dialog.gotoAndPlay(1);
    } else if (dialog.currentFrame() == kFirstStop || dialog.currentFrame() == kSecondStop) {
        // Withdrawn from either stop: from the second, start would lead into a
        // battle with a short squad.
        dialog.gotoAndPlay(kWithdraw);
    }
}

void GameRoot::bereit(eng::Clip& dialog) { dialog.gotoAndPlay(kFirstStop + 1); }

void GameRoot::startgame(eng::Clip& dialog) {
    playEffect(5);
    dialog.gotoAndPlay(kAfterStart);
}

void GameRoot::canclegame(eng::Clip& dialog) { dialog.gotoAndPlay(kAfterBack); }
