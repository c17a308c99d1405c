#include "shell/game_root.h"

#include <unordered_map>

GameRoot::GameRoot(eng::Platform& p)
    : eng::Clip(p.content->timeline("GameRoot"), p.content.get()), platform(p), random(p.random) {
    className = "GameRoot";
    name = "root";
    onContentChanged = [this] { refreshContentPieces(); };

    // The sections the game plays by name, and the frames it plays of each: a
    // battle runs to its end frame 80. A timeline short of them stops start-up.
    std::vector<std::pair<std::string, int>> needs = {{"opening", 1}, {"title", 1}, {"field", 1}, {"deck", 1}};
    for (int arena = 1; arena <= 11; ++arena) needs.emplace_back(battleSection(arena), 80);
    p.content->requireSections("GameRoot", needs);

    // 1. The scripts of the scripted frames, and those of the clip classes.
    attachShellScripts();
    attachTitleScripts();
    attachArenaChoiceScripts();
    registerTitleClasses();
    attachBattleScripts();
    registerDeckClasses();
    registerBoardClasses();
    registerBattleClasses();
    registerSummonClasses();
    attachOutcomeScripts();

    // 2. The perspective projection, set once when the root first comes on the stage.
    onAddedToStage("projection", [this] {
        if (!perspective()) setPerspective(99.020599f, 540.f, 960.f);
    });

    // 3. The library panel stands at its fixed place at every arrival at "deck".
    addArrivalHook(frameOf("deck", 1), [this] {
        need("deck_window/bibliothek");  // the squad screen is nothing without it
        bibliothek->setPosition(244.550003f, 681.349976f);
        bibliothek->setZ(0);
        bibliothek->setScale(1);
        bibliothek->setVisible(true);
    });
}

void GameRoot::begin() {
    platform.stage.root().addChild(shared_from_this());
    start(1, true, FirstScript::Now);
}

std::string GameRoot::battleSection(int arena) { return arena <= 1 ? "game" : "game" + std::to_string(arena); }

std::map<std::string, std::vector<std::string>> GameRoot::shownByCode() {
    std::vector<std::string> arenas, cards;
    for (int k = 0; k <= 12; ++k) arenas.push_back("Field_" + std::to_string(k));
    for (int n = 0; n <= 51; ++n) cards.push_back("Info_" + std::to_string(n));
    std::map<std::string, std::vector<std::string>> shown{{"field", arenas}, {"deck", cards}};
    // The squad screen's ready dialog and the backdrop of an enlarged card.
    shown["deck"].insert(shown["deck"].end(), {"Ready", "Scrollplate"});
    for (int arena = 1; arena <= 11; ++arena) {
        shown[battleSection(arena)] = cards;
        shown[battleSection(arena)].push_back("cell_outside");
    }
    return shown;
}

std::map<std::string, std::vector<std::string>> GameRoot::leadsTo() {
    // A match ends at the restart, which leads back to the title.
    std::map<std::string, std::vector<std::string>> to;
    for (int arena = 1; arena <= 11; ++arena) to[battleSection(arena)] = {"title"};
    return to;
}

eng::Clip* GameRoot::cell(int n) const {
    if (n < 1 || n > 196 || !area[static_cast<size_t>(n)]) return nullptr;
    return area[static_cast<size_t>(n)]->asClip();
}

eng::Clip& GameRoot::boardCell(int n) const {
    if (eng::Clip* c = cell(n)) return *c;
    return needClip("area" + std::to_string(n));  // throws, naming the missing cell
}

void GameRoot::refreshContentPieces() {
    // The fields follow the content: a piece's field names it while it stands
    // on the root, and is empty once it has gone.
    std::unordered_map<std::string, eng::PiecePtr> byName;
    for (auto& c : children())
        if (!c->name.empty()) byName.emplace(c->name, c);  // the lowest one of a name wins, as in look-ups
    auto get = [&](const std::string& n) {
        auto it = byName.find(n);
        return it == byName.end() ? eng::PiecePtr() : it->second;
    };
    for (int n = 1; n <= 196; ++n) area[static_cast<size_t>(n)] = get("area" + std::to_string(n));
    insert_team1 = get("insert_team1");
    insert_team2 = get("insert_team2");
    insert_team3 = get("insert_team3");
    status_a = get("status_a");
    status_b = get("status_b");
    // The library strip stands in its window, which cuts it off outside.
    bibliothek = get("deck_window") ? get("deck_window")->child("bibliothek") : eng::PiecePtr();
    squad1 = get("squad1");
    squad2 = get("squad2");
    btn_add1 = get("btn_add1");
    btn_add2 = get("btn_add2");
    btn_remove = get("btn_remove");
    random_a = get("random_a");
    random_b = get("random_b");
    budget1 = get("budget1");
    budget2 = get("budget2");
    btn_select = get("btn_select");
    for (int n = 1; n <= 12; ++n) fieldbutton[static_cast<size_t>(n)] = get("fieldbutton_" + std::to_string(n));
    pergament_title = get("pergament_title");
    credits_window = get("credits_window");
    scrollcredits = credits_window ? credits_window->child("scrollcredits") : nullptr;
    gobackc = get("gobackc");
    tutorial = get("tutorial");
}

void GameRoot::openingFrame1() {
    // The sounds, once per run: nothing leads back into the opening.
    static const char* const assets[8] = {nullptr, "music_evolution", "music_theduel", "music_epic",
                                          "sound_summon", "sound_gong", "sound_woosh", "music_win"};
    for (int n = 1; n <= 7; ++n) sound[static_cast<size_t>(n)] = platform.audio->sound(assets[n]);
    playing = 0;
    platform.stage.onFocusLost("handleDeactivate", [this] { handleDeactivate(); });
    platform.stage.onFocusGained("handleActivate", [this] { handleActivate(); });
}
