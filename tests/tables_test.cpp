// The generated tables: monster costs and claim patterns, and the arena shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/arena_data.h"
#include "deck/catalogue_data.h"
#include "shell/game_root.h"

namespace {

std::vector<int> targets(int monster, int origin) {
    std::vector<int> out;
    for (int off : catalogue::monster(monster).pattern) out.push_back(origin + off);
    return out;
}

std::vector<int> counted(int arena) {
    const auto& s = arenas::shape(arena);
    return {s.begin(), s.end()};
}

bool counts(int arena, int cell) {
    auto cells = counted(arena);
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

TEST(Catalogue, CostsAreTheOnesTheSquadScreenAlwaysCharged) {
    // The costs the game charged before they came from the generated table.
    const int before[52] = {0,
        4, 4, 6, 3, 3, 1, 3, 3, 3, 0,   // 1 .. 10
        4, 5, 2, 4, 3, 4, 6, 2, 2, 4,   // 11 .. 20
        1, 0, 3, 4, 3, 2, 3, 4, 4, 4,   // 21 .. 30
        1, 2, 5, 1, 4, 3, 4, 4, 3, 3,   // 31 .. 40
        2, 2, 2, 0, 3, 1, 0, 3, 2, 4,   // 41 .. 50
        2};
    for (int n = 0; n <= 51; ++n) {
        EXPECT_EQ(GameRoot::cost(n), before[n]) << "monster " << n;
        EXPECT_EQ(catalogue::monster(n).pattern.size, before[n]) << "monster " << n;
    }
    // Numbers outside the catalogue cost nothing and claim nothing.
    for (int n : {-1, 52, 1000}) {
        EXPECT_EQ(GameRoot::cost(n), 0);
        EXPECT_EQ(catalogue::monster(n).pattern.size, 0);
    }
}

TEST(Catalogue, PatternsClaimTheirCellsInTableOrderWithoutWrappingRows) {
    struct Case { int monster, origin; std::vector<int> cells; };
    const Case cases[] = {
        {4, 53, {54, 55, 56}},                 // past the right edge into the margin, not row 1
        {3, 102, {101, 103, 89, 115, 87, 117}},
        {9, 151, {165, 179, 193}},             // below the bottom right corner
        {40, 53, {40, 27, 14}},
        {33, 46, {45, 44, 43, 31, 16}},
        {17, 46, {47, 48, 60, 74, 61, 76}},
        {2, 90, {75, 76, 77, 62}},
        {42, 90, {75, 105}},                   // the pattern its card shows
        {10, 90, {}}, {22, 90, {}}, {44, 90, {}}, {47, 90, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(targets(c.monster, c.origin), c.cells) << "monster " << c.monster;

    // From every board cell every target lies within three rows and columns
    // of the monster, on the grid, in the row the offset names.
    for (int m = 1; m <= catalogue::kMonsters; ++m)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const int origin = 46 + 14 * row + col;
                for (int t : targets(m, origin)) {
                    ASSERT_TRUE(t >= 1 && t <= 196) << "monster " << m << " on " << origin;
                    const int dr = (t - 1) / 14 - (origin - 1) / 14, dc = (t - 1) % 14 - (origin - 1) % 14;
                    EXPECT_TRUE(std::abs(dr) <= 3 && std::abs(dc) <= 3 && (dr || dc))
                        << "monster " << m << " on " << origin << " reaches " << t;
                    EXPECT_EQ(t - origin, 14 * dr + dc) << "monster " << m << " wraps a row";
                }
            }
}

TEST(Arenas, EachShapeCountsItsOwnBoardCells) {
    const int sizes[] = {0, 64, 50, 40, 48, 52, 48, 48, 48, 40, 32};
    for (int a = 0; a <= arenas::kShaped; ++a) {
        auto cells = counted(a);
        EXPECT_EQ(static_cast<int>(cells.size()), sizes[a]) << "arena " << a;
        EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end())) << "arena " << a << " is not in board order";
        for (int cell : cells) {
            const int r = (cell - 46) / 14, c = (cell - 46) % 14;
            EXPECT_TRUE(cell >= 46 && r < 8 && c < 8) << "arena " << a << " counts margin cell " << cell;
        }
    }
    // Arena 11 has no fixed shape; it counts the cells it still has in play.
    EXPECT_TRUE(counted(11).empty());

    struct Cell { int arena, cell; bool counted; };
    const Cell cells[] = {
        {10, 46, true}, {10, 47, false}, {10, 60, false}, {10, 151, true},
        {4, 46, false}, {4, 151, false}, {4, 53, false}, {4, 144, false}, {4, 47, true},  // both diagonals out
        {2, 49, true}, {2, 50, false}, {2, 64, false}, {2, 92, false}, {2, 102, false}, {2, 147, false},
        {3, 49, true}, {3, 48, false}, {3, 88, true},
        {5, 91, false}, {5, 89, true},
        {9, 144, true}, {9, 145, false}, {9, 151, true},
    };
    for (const Cell& c : cells) EXPECT_EQ(counts(c.arena, c.cell), c.counted) << "arena " << c.arena << " cell " << c.cell;
}
