// The game root: the outermost clip of the game and the one owner of all its
// shared state. Its operations are defined in the folder of their subsystem.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/clip.h"
#include "engine/platform.h"

class GameRoot : public eng::Clip {
public:
    explicit GameRoot(eng::Platform& platform);
    // Puts the root on the stage and shows it from its first frame.
    void begin();

    eng::Platform& platform;
    eng::Random& random;

    // ---- Game shell: sounds and music (shell/music.cpp) ----
    std::array<eng::Sound, 8> sound;  // sound_1 .. sound_7
    eng::Playback Channel1;           // the music now playing
    eng::Playback Channel2;           // the latest sound effect
    double playing = 0;               // music code: the looping track to start again
    bool focused = true;              // false from a focus loss to its regain
    void handleDeactivate();
    void handleActivate();
    // Plays track n ("sound_" n) on Channel1, `loops` times in a row: the
    // looping tracks 9999 times, the victory music once.
    void playMusic(int track, int loops = kMusicLoops);
    static constexpr int kMusicLoops = 9999;
    void playEffect(int n);           // plays sound n once on Channel2

    // ---- Game shell: title menu, credits and how-to (shell/title.cpp) ----
    void gamestart();
    void howto();
    void credits();
    void creditout();
    void link_pelli();
    void link_quaddle();
    void creditout_bb(eng::BackKeyEvent& key);
    void mdc();
    void muc();
    void tutback();
    eng::PiecePtr tutorial;  // the how-to clip, with its pages on the strip tutscroll

    // ---- Game shell: arena choice (shell/arena_choice.cpp) ----
    int fieldselect = 0;
    std::vector<int> randomfield;
    std::array<eng::PiecePtr, 13> field_{};  // field_0 .. field_12
    void showfield(int k);  // showfield_1 .. showfield_12
    void fieldgo();
    void randomizefield();  // puts randomfield in a random order
    void check12() {}       // the count of "random": never runs in a battle

    // ---- Match state ----
    int playerturn = 1;
    int field = 0;
    int turncount = 0;
    std::array<int, 9> squadA{};  // squadA1 .. squadA8 (index 0 unused)
    std::array<int, 9> squadB{};
    int squadselectA = 0;
    int squadselectB = 0;
    int win1 = 0;
    int win2 = 0;

    // ---- Squad building (deck/) ----
    int monsterselect = 0;
    int monsterattack = 0;
    int player1points = 25;
    int player2points = 25;
    std::vector<int> array1, array2;
    std::vector<int> randomarray;            // the pool: monsters in neither squad
    std::vector<int> coinflip{15, 16};
    eng::PiecePtr ready;                     // the ready dialog of this match
    std::array<eng::PiecePtr, 52> info{};   // info_0 .. info_51
    std::array<eng::PiecePtr, 52> zoom{};   // zoom_1 .. zoom_51
    eng::PiecePtr scrollplate;
    void showmonster(int n);                 // showmonster1 .. showmonster51
    void makeCards();
    static int cost(int monster);
    void deckSetup();                        // "deck" frame 1: the squad screen, made anew
    void add(int player);                    // add1, add2
    void remove();
    void rand(int player);                   // rand1, rand2: the random squad fill
    bool randomagain(int player);            // true while the fill needs another pass
    void bereitplate();                      // the ready check after every squad change
    void bereit(eng::Clip& dialog);
    void startgame(eng::Clip& dialog);
    void canclegame(eng::Clip& dialog);
    void zoominmonster();                    // zoominmonster1 .. zoominmonster51
    void zoomoutmonster(eng::Clip& card);    // zoomoutmonster1 .. zoomoutmonster51
    void md();                               // the library drag: press and release
    void mu();
    eng::Clip& squadSlot(int player, int k) const;  // squadfieldA1 .. B8 on the squad screen
    std::vector<int>& squad(int player) { return player == 1 ? array1 : array2; }
    int& points(int player) { return player == 1 ? player1points : player2points; }

    // ---- Board (board/) ----
    std::vector<int> vanish;
    void attack(int n);
    eng::Clip* cell(int n) const;  // board cell n, or null
    eng::Clip& boardCell(int n) const;  // a board cell the battle must hold
    // The 64 board cells in board order: row by row, each row from left to right.
    static const std::vector<int>& boardCells();
    // The count of an arena (check, check2 .. check11; 12 and any other number
    // count nothing): recounts win1 and win2 and shows them. In arena 11 one
    // more cell vanishes first.
    void check(int arena);
    // The count that a summon animation runs at its frame 35 for the placement
    // with this number: the sixteenth placement's count also ends the match.
    void countPlacement(int placement);

    // ---- Claims (patterns/) ----
    // Claims the cells of a monster's pattern around origin for a player; says
    // for each target, in pattern order, whether it was taken.
    std::vector<bool> claim(int origin, int monster, int player);
    static std::string summonClass(int monster, int player);

    // ---- End of the match (battle/outcome.cpp, shell/restart.cpp) ----
    void neustart();

    // ---- Content pieces, found by their instance names ----
    std::array<eng::PiecePtr, 197> area{};  // area1 .. area196
    eng::PiecePtr insert_team1, insert_team2, insert_team3;
    eng::PiecePtr status_a, status_b;
    eng::PiecePtr bibliothek;
    eng::PiecePtr squad1, squad2;
    eng::PiecePtr btn_add1, btn_add2, btn_remove;
    eng::PiecePtr random_a, random_b;
    eng::PiecePtr budget1, budget2;
    eng::PiecePtr btn_select;
    std::array<eng::PiecePtr, 13> fieldbutton{};  // fieldbutton_1 .. fieldbutton_12
    eng::PiecePtr pergament_title, scrollcredits, gobackc;
    eng::PiecePtr credits_window;  // the masked window the credits page scrolls in

    // The frames of the root's sections, by name and section frame.
    int frameOf(const std::string& section, int frame) const { return overallFrame(section, frame); }
    static std::string battleSection(int arena);  // "game", "game2" .. "game11"
    // For making pictures ahead of need: what the code puts on the screen in
    // each section of the root, and where it leads besides the next section.
    static std::map<std::string, std::vector<std::string>> shownByCode();
    static std::map<std::string, std::vector<std::string>> leadsTo();

private:
    void refreshContentPieces();
    void attachShellScripts();
    void attachTitleScripts();
    void registerTitleClasses();
    void attachArenaChoiceScripts();
    void arenaChoiceFrame1();
    void attachBattleScripts();
    void registerBoardClasses();
    void registerPanelClasses();
    eng::Clip* panel(int player) const;
    void registerDeckClasses();
    void registerSlotClass();
    void registerReadyClass();
    void registerZoomClasses();
    void showBudget(int player);
    eng::Piece* thumbnail(int n) const;
    void registerBattleClasses();
    void openingFrame1();
    void battleSetup(int arena);
    void markArena(int arena);
    void coinToss();
    void registerSummonClasses();
    void attachSummon(eng::Clip& clip, int monster, int player);
    void vanishStep();
    void endMatch();
    void attachOutcomeScripts();
    void outcome(int frame);
    void endFrame();
};
