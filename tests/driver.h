// The player driver for the tests: a fresh game per test with a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/driver.h"

// The audio calls of one op, as "sound_n" names in order.
inline std::vector<std::string> played(Driver& d, const std::string& op = "play") {
    std::vector<std::string> out;
    for (auto& c : d.platform().audio->log)
        if (c.op == op) out.push_back(c.sound);
    return out;
}

// A battle ready to play: two squads of eight chosen, the arena set, and the
// battle section played from its first frame, as the ready dialog would.
inline void startBattle(Driver& d, int arena, std::vector<int> squad1 = {1, 2, 3, 4, 5, 6, 7, 8},
                        std::vector<int> squad2 = {11, 12, 13, 14, 15, 16, 17, 18}) {
    d.root().array1 = std::move(squad1);
    d.root().array2 = std::move(squad2);
    d.root().fieldselect = arena;
    d.root().playerturn = 1;
    d.jump(GameRoot::battleSection(arena), 1, true);
}

// A finger as the window delivers it: queued with the frame's other input and
// handled whole at the start of the next frame, before its tick.
inline void fingerTap(Driver& d, const std::string& path) {
    float x = 0, y = 0;
    d.centreOf(path, x, y);
    d.stage().queuePointer(eng::Stage::PointerOp::Down, x, y);
    d.stage().queuePointer(eng::Stage::PointerOp::Up, x, y);
    d.advance(1);
}

// Runs frames until the root stands in a section, at most a limit.
inline bool advanceTo(Driver& d, const std::string& section, int limit) {
    for (int i = 0; i < limit && d.root().currentSection() != section; ++i) d.advance(1);
    return d.root().currentSection() == section;
}

// From the arena choice through the squad screen into the battle, by taps.
inline void arenaToBattle(Driver& d, int button) {
    GameRoot& g = d.root();
    fingerTap(d, "fieldbutton_" + std::to_string(button));
    fingerTap(d, "btn_select");
    ASSERT_EQ(g.currentSection(), "deck");
    fingerTap(d, "random_a");
    fingerTap(d, "random_b");
    ASSERT_EQ(g.array1.size(), 8u);
    ASSERT_EQ(g.array2.size(), 8u);
    d.advance(10);
    fingerTap(d, "ready/readyc/bereit");
    d.advance(10);
    fingerTap(d, "ready/readyb/ready_start");
    ASSERT_TRUE(advanceTo(d, GameRoot::battleSection(g.fieldselect), 30));
}

// Placements from the first one on, each player's monsters slot by slot on
// the first free cell.
inline void placeMonsters(Driver& d, int count) {
    GameRoot& g = d.root();
    for (int placed = 0; placed < count; ++placed) {
        const int p = g.playerturn;
        const auto& marks = p == 1 ? g.squadA : g.squadB;
        int k = 1;
        while (k <= 8 && marks[static_cast<size_t>(k)] != 0) ++k;
        ASSERT_LE(k, 8);
        const int monster = (p == 1 ? g.array1 : g.array2)[static_cast<size_t>(k - 1)];
        fingerTap(d, std::string(p == 1 ? "insert_team1/insert_team1b/squadfieldA" : "insert_team2/insert_team2b/squadfieldB") +
                         std::to_string(k) + "/monster_" + std::to_string(monster));
        int target = 0;
        for (int n : GameRoot::boardCells()) {
            const int code = g.cell(n)->currentFrame();
            if (code == 100 || code == 99 || code == 199) {
                target = n;
                break;
            }
        }
        ASSERT_NE(target, 0);
        fingerTap(d, "area" + std::to_string(target));
        ASSERT_EQ(g.turncount, placed + 1);
        d.advance(12);  // the panels swap
    }
}

// A whole match from the battle's first frame, to the end panel.
inline void playMatch(Driver& d) {
    d.advance(110);  // the coin falls and the first panel opens
    placeMonsters(d, 16);
    d.advance(90);  // the last count, the outcome and the end panel
}
