// The enlarged card view: a tap on the shown card brings a backdrop and the
// monster's enlarged card over everything; a tap on the enlarged card closes it.
#include "shell/game_root.h"

namespace {
constexpr float kBackdropX = -161, kBackdropY = -320, kBackdropW = 1405, kBackdropH = 2440;
constexpr float kCardX = 66, kCardY = 90;
constexpr int kOpen = 2, kOpened = 8, kClose = 9, kClosed = 15;
}  // namespace

void GameRoot::registerZoomClasses() {
    auto scripts = [](eng::Clip& c) {
        eng::Clip* p = &c;
        c.addFrameScript(1, [p] { p->stop(); });
        c.addFrameScript(kOpened, [p] { p->stop(); });
        c.addFrameScript(kClosed, [p] {
            p->stop();
            p->removeFromParent();
        });
    };
    platform.content->onClass("Scrollplate", scripts);
    for (int n = 1; n <= 51; ++n) platform.content->onClass("Zoom_" + std::to_string(n), scripts);
}

void GameRoot::zoominmonster() {
    // The empty card has no enlarged card: nothing to open while no monster is selected.
    if (monsterselect < 1 || monsterselect > 51 || !scrollplate) return;
    const eng::PiecePtr& card = zoom[static_cast<size_t>(monsterselect)];
    if (!card) return;
    addChild(scrollplate);
    scrollplate->setPosition(kBackdropX, kBackdropY);
    scrollplate->setSize(kBackdropW, kBackdropH);
    scrollplate->asClip()->gotoAndPlay(kOpen);
    addChild(card);
    card->setPosition(kCardX, kCardY);
    card->asClip()->gotoAndPlay(kOpen);
}

void GameRoot::zoomoutmonster(eng::Clip& card) {
    // The card tapped is the one the view opened; a battle that began meanwhile
    // has set monsterselect to 0, so it cannot name the card to close.
    if (scrollplate) scrollplate->asClip()->gotoAndPlay(kClose);
    card.gotoAndPlay(kClose);
}
