// The "field" section: the arena choice that starts every match.
#include <string>

#include "shell/game_root.h"

namespace {
constexpr float kPreviewX = 68.f, kPreviewY = 52.f;
}

void GameRoot::attachArenaChoiceScripts() {
    addFrameScript("field", 1, [this] { arenaChoiceFrame1(); });
}

void GameRoot::arenaChoiceFrame1() {
    stop();
    // A new match starts with nothing placed, nothing chosen and player 1 first.
    field = 0;
    playerturn = 1;
    squadA.fill(0);
    squadB.fill(0);
    squadselectA = squadselectB = 0;
    turncount = 0;
    win1 = win2 = 0;
    monsterselect = 0;
    fieldselect = 0;
    for (int k = 0; k <= 12; ++k) {
        auto preview = platform.content->make("Field_" + std::to_string(k), "field_" + std::to_string(k));
        field_[static_cast<size_t>(k)] = preview;
    }
    // The random arena is drawn now, before any button is tapped.
    randomfield.clear();
    for (int k = 1; k <= 11; ++k) randomfield.push_back(k);
    randomizefield();
    addChild(field_[0]);
    field_[0]->setPosition(kPreviewX, kPreviewY);
    need("btn_select")->on(eng::InputKind::Tap, "fieldgo", [this](const eng::PointerEvent&) { fieldgo(); });
    for (int k = 1; k <= 12; ++k) {
        need("fieldbutton_" + std::to_string(k))->on(eng::InputKind::Tap, "showfield_" + std::to_string(k), [this, k](const eng::PointerEvent&) { showfield(k); });
    }
}

void GameRoot::randomizefield() { random.shuffle(randomfield); }

void GameRoot::showfield(int k) {
    removeChild(field_[static_cast<size_t>(fieldselect)].get());
    fieldselect = k;
    addChild(field_[static_cast<size_t>(k)]);
    field_[static_cast<size_t>(k)]->setPosition(kPreviewX, kPreviewY);
}

void GameRoot::fieldgo() {
    if (fieldselect == 0) return;
    // The preview leaves with the choice: left on the root it would lie under
    // every later screen, and each match would pile another onto it.
    removeChild(field_[static_cast<size_t>(fieldselect)].get());
    if (fieldselect == 12) fieldselect = randomfield.front();
    playEffect(5);
    gotoAndStop("deck", 1);
}
