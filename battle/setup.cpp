// The battle sections "game" .. "game11", one per arena: the setup of frame 1,
// which resets the match and the board.
#include "shell/game_root.h"

const std::vector<int>& GameRoot::boardCells() {
    static const std::vector<int> cells = [] {
        std::vector<int> c;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) c.push_back(46 + 14 * row + col);
        return c;
    }();
    return cells;
}

void GameRoot::battleSetup(int arena) {
    int shownCard = monsterselect;
    field = 0;
    for (int k = 1; k <= 8; ++k) squadA[static_cast<size_t>(k)] = 0;
    for (int k = 1; k <= 8; ++k) squadB[static_cast<size_t>(k)] = 0;
    squadselectA = 0;
    squadselectB = 0;
    turncount = 0;
    win1 = 0;
    win2 = 0;
    monsterselect = 0;
    if (arena >= 6) playerturn = 1;
    Channel1.stop();
    playMusic(3);
    playing = 3;
    if (arena == 11) {
        vanish = boardCells();
        random.shuffle(vanish);  // the order in which arena 11's cells vanish
    }
    // The empty card replaces the card shown until now, so that exactly one
    // card stands at the card's place.
    if (const eng::PiecePtr& old = info[static_cast<size_t>(shownCard)]; old && old->parent() == this) removeChild(old.get());
    info[0]->setPosition(68, 52);
    addChild(info[0]);
    const std::vector<int>& cells = boardCells();
    for (size_t row = 0; row < 8; ++row) {
        for (size_t col = 0; col < 8; ++col)
            boardCell(cells[row * 8 + col]).gotoAndStop(100);
        for (size_t col = 0; col < 8; ++col) {
            int n = cells[row * 8 + col];
            boardCell(n).on(eng::InputKind::Tap, "attack" + std::to_string(n), [this, n](const eng::PointerEvent&) { attack(n); });
        }
    }
    markArena(arena);
    need("status_a")->setText(std::to_string(win1));
    need("status_b")->setText(std::to_string(win2));
}

void GameRoot::attachBattleScripts() {
    for (int arena = 1; arena <= 11; ++arena) {
        const std::string sec = battleSection(arena);
        addFrameScript(sec, 1, [this, arena] { battleSetup(arena); });
        addFrameScript(sec, 14, [this] { coinToss(); });
        addFrameScript(sec, 15, [this] { stop(); });
        addFrameScript(sec, 16, [this] { stop(); });
    }
}
