// The end of a match: the outcome frames 20 (player 1 wins), 40 (player 2
// wins) and 60 (a draw) mark the board, and the end frames 39, 59 and 80 hold
// the result, play the victory music once and arm the end panel's restart.
#include "shell/game_root.h"

namespace {
constexpr int kEndPanelRest = 12;  // the end panel's last frame, where it stands once risen
}

void GameRoot::outcome(int frame) {
    Channel1.stop();
    playing = 0;
    playEffect(5);
    // No card is shown for the rest of the match.
    if (const eng::PiecePtr& card = info[static_cast<size_t>(monsterselect)]; card && card->parent() == this)
        removeChild(card.get());
    for (int n : boardCells()) {
        eng::Clip* c = &boardCell(n);
        if (c->currentFrame() == 100) c->setAlpha(0.3f);
        // The loser's monsters and held cells are shown beaten; a beaten
        // monster's summon animation ends with its code.
        int code = c->currentFrame();
        if ((frame == 20 && code > 100) || (frame == 40 && code < 100)) {
            c->gotoAndStop(frame == 20 ? 198 : 98);
            c->setAlpha(0.2f);
        }
    }
}

void GameRoot::endFrame() {
    stop();
    playMusic(7, 1);  // the victory music, once; `playing` stays 0
    need("insert_team3")->need("insert_team3b/restart")->on(eng::InputKind::Tap, "neustart", [this](const eng::PointerEvent&) { neustart(); });
}

void GameRoot::attachOutcomeScripts() {
    for (int arena = 1; arena <= 11; ++arena) {
        const std::string sec = battleSection(arena);
        for (int frame : {20, 40, 60}) addFrameScript(sec, frame, [this, frame] { outcome(frame); });
        for (int frame : {39, 59, 80}) addFrameScript(sec, frame, [this] { endFrame(); });
    }
    // The end panel has no code of its own but this: having risen, it stays.
    platform.content->onClass("Insert_team3", [](eng::Clip& panel) {
        eng::Clip* p = &panel;
        panel.addFrameScript(kEndPanelRest, [p] { p->stop(); });
    });
}
