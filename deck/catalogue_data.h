// The monster catalogue: each monster's name, cost and claim pattern.
// Made by tools/gen-tables from tools/catalogue.json: edit the data, not this file.
#pragma once

namespace catalogue {

// The cells a monster claims around its own cell, in the order claimed. An
// offset is 14 * rows down + columns right on the 14 by 14 grid, at most three
// rows and three columns away, so a claim from any board cell stays on the grid
// and never wraps into another row.
struct Pattern {
    int size;
    int offset[6];
    const int* begin() const { return offset; }
    const int* end() const { return offset + size; }
};

struct Monster {
    const char* name;
    int cost;         // points paid from the budget; equals the pattern's size
    Pattern pattern;  // the same for both players, neither mirrored nor turned
};

inline constexpr int kMonsters = 51;

// By monster number; entry 0 is "no monster": no name, no cost, no claims.
inline constexpr Monster kMonster[kMonsters + 1] = {
    {"", 0, {0, {}}},
    {"Blobby", 4, {4, {-1, 13, 26, 14}}},  // 1
    {"Hootle", 4, {4, {-15, -14, -13, -28}}},  // 2
    {"Emberwing", 6, {6, {-1, 1, -13, 13, -15, 15}}},  // 3
    {"Finnik", 3, {3, {1, 2, 3}}},  // 4
    {"Rockjaw", 3, {3, {-13, 13, 26}}},  // 5
    {"Sprout", 1, {1, {-14}}},  // 6
    {"Buzzle", 3, {3, {-1, 1, 14}}},  // 7
    {"Spindle", 3, {3, {-14, -28, 14}}},  // 8
    {"Diggle", 3, {3, {14, 28, 42}}},  // 9
    {"Snoozy", 0, {0, {}}},  // 10
    {"Inky", 4, {4, {-1, -2, -15, -13}}},  // 11
    {"Frostfang", 5, {5, {-1, 1, 13, 14, 15}}},  // 12
    {"Jelly", 2, {2, {14, 28}}},  // 13
    {"Shellby", 4, {4, {-14, -1, 1, 14}}},  // 14
    {"Nimbus", 3, {3, {13, 14, 15}}},  // 15
    {"Flicker", 4, {4, {-14, -28, -1, 1}}},  // 16
    {"Tidewyrm", 6, {6, {1, 2, 14, 28, 15, 30}}},  // 17
    {"Zapbug", 2, {2, {-1, -2}}},  // 18
    {"Ribbit", 2, {2, {1, 2}}},  // 19
    {"Glimmer", 4, {4, {-13, -15, 13, 15}}},  // 20
    {"Drip", 1, {1, {14}}},  // 21
    {"Fluffo", 0, {0, {}}},  // 22
    {"Batsy", 3, {3, {-13, -14, -15}}},  // 23
    {"Clackers", 4, {4, {-1, -2, 1, 2}}},  // 24
    {"Gobbo", 3, {3, {13, 14, 28}}},  // 25
    {"Cinder", 2, {2, {-15, -30}}},  // 26
    {"Pricklet", 3, {3, {1, 2, -13}}},  // 27
    {"Tuskor", 4, {4, {-13, -15, -26, -30}}},  // 28
    {"Wriggle", 4, {4, {-1, 1, 2, 3}}},  // 29
    {"Stormbeak", 4, {4, {-15, -30, 15, 30}}},  // 30
    {"Peeper", 1, {1, {1}}},  // 31
    {"Bloop", 2, {2, {-1, 1}}},  // 32
    {"Wyrmlet", 5, {5, {-1, -2, -3, -15, -30}}},  // 33
    {"Nibbles", 1, {1, {-15}}},  // 34
    {"Stagbeet", 4, {4, {-1, 1, 13, 15}}},  // 35
    {"Skelly", 3, {3, {-15, 1, 13}}},  // 36
    {"Corvo", 4, {4, {-1, -14, -15, -30}}},  // 37
    {"Yeti", 4, {4, {13, 14, 15, 28}}},  // 38
    {"Gazer", 3, {3, {-13, -1, 15}}},  // 39
    {"Spouty", 3, {3, {-13, -26, -39}}},  // 40
    {"Chomper", 2, {2, {13, 15}}},  // 41
    {"Mimic", 2, {2, {-15, 15}}},  // 42
    {"Dustmoth", 2, {2, {-13, -15}}},  // 43
    {"Lumo", 0, {0, {}}},  // 44
    {"Shroomy", 3, {3, {-14, 13, 15}}},  // 45
    {"Slurp", 1, {1, {-1}}},  // 46
    {"Gillie", 0, {0, {}}},  // 47
    {"Pinchy", 3, {3, {-13, 1, 15}}},  // 48
    {"Moonpaw", 2, {2, {-13, -14}}},  // 49
    {"Impy", 4, {4, {-15, -30, 1, -1}}},  // 50
    {"Wispy", 2, {2, {-14, -28}}},  // 51
};

// The monster of number n, or the empty entry 0 for a number outside 1 .. kMonsters.
inline constexpr const Monster& monster(int n) { return kMonster[n >= 1 && n <= kMonsters ? n : 0]; }

}  // namespace catalogue
