// The squad screen ("deck" frame 1): built afresh for every match, with its
// controls hooked, and the library strip that the players drag up and down.

#include "shell/game_root.h"

namespace {
constexpr float kLibraryTop = -1800, kLibraryBottom = 680;  // the strip's drag range

// Takes a piece of the previous match off the root before its field is made anew.
void retire(eng::Piece& root, const eng::PiecePtr& p) {
    if (p && p->parent() == &root) root.removeChild(p.get());
}
}  // namespace

void GameRoot::registerDeckClasses() {
    registerSlotClass();
    registerReadyClass();
    registerZoomClasses();
    addFrameScript("deck", 1, [this] { deckSetup(); });
    // The cards exist from the start, so that a battle always has its empty card;
    // the squad screen makes them anew for every match.
    makeCards();
}

eng::Clip& GameRoot::squadSlot(int player, int k) const {
    std::string name = std::string("squadfield") + (player == 1 ? "A" : "B") + std::to_string(k);
    return need(player == 1 ? "squad1" : "squad2")->needClip(name);
}

eng::Piece* GameRoot::thumbnail(int n) const {
    return need("deck_window/bibliothek/monster_" + std::to_string(n)).get();
}

void GameRoot::showBudget(int player) {
    need(player == 1 ? "budget1" : "budget2")->setText(std::to_string(points(player)));
}

void GameRoot::deckSetup() {
    auto tap = [](const eng::PiecePtr& p, const std::string& name, std::function<void()> fn) {
        if (p) p->on(eng::InputKind::Tap, name, [fn = std::move(fn)](const eng::PointerEvent&) { fn(); });
    };
    // What the previous match left on the root goes: its cards, enlarged view
    // and dialog are all made anew below, and the stage holds no stale copies.
    for (auto& card : info) retire(*this, card);
    for (auto& card : zoom) retire(*this, card);
    retire(*this, scrollplate);
    retire(*this, ready);

    tap(need("random_a"), "rand1", [this] { rand(1); });
    tap(need("random_b"), "rand2", [this] { rand(2); });
    stop();
    coinflip = {15, 16};
    monsterselect = 0;
    monsterattack = 0;
    player1points = 25;
    player2points = 25;
    ready = platform.content->make("Ready", "ready");
    array1.clear();
    array2.clear();
    randomarray.clear();
    for (int n = 1; n <= 51; ++n) randomarray.push_back(n);
    scrollplate = platform.content->make("Scrollplate", "scrollplate");
    makeCards();
    for (int n = 1; n <= 51; ++n)
        zoom[static_cast<size_t>(n)] = platform.content->make("Zoom_" + std::to_string(n), "zoom_" + std::to_string(n));
    for (int player = 1; player <= 2; ++player)
        for (int k = 1; k <= 8; ++k) squadSlot(player, k).gotoAndStop(100);
    tap(need("btn_add1"), "add1", [this] { add(1); });
    tap(need("btn_add2"), "add2", [this] { add(2); });
    tap(need("btn_remove"), "remove", [this] { remove(); });
    for (int n = 1; n <= 51; ++n) {
        std::string num = std::to_string(n);
        tap(need("deck_window/bibliothek/monster_" + num), "showmonster" + num, [this, n] { showmonster(n); });
        tap(info[static_cast<size_t>(n)], "zoominmonster" + num, [this] { zoominmonster(); });
        std::weak_ptr<eng::Piece> card = zoom[static_cast<size_t>(n)];
        tap(zoom[static_cast<size_t>(n)], "zoomoutmonster" + num, [this, card] {
            if (auto c = card.lock()) zoomoutmonster(*c->asClip());
        });
    }
    showBudget(1);
    showBudget(2);
    need("deck_window/bibliothek")->on(eng::InputKind::Press, "md", [this](const eng::PointerEvent&) { md(); });
    info[0]->setPosition(68, 52);
    addChild(info[0]);
}

void GameRoot::md() {
    // The strip follows the finger up and down, never sideways, until a release anywhere.
    if (!bibliothek) return;
    platform.stage.startDrag(bibliothek, kLibraryTop, kLibraryBottom);
    platform.stage.onRelease("mu", [this] { mu(); });
}

void GameRoot::mu() {
    platform.stage.stopDrag();
    platform.stage.offRelease("mu");
}
