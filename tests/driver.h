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
