// The fuzzer over a fixed set of seeds: each run plays from start-up through
// whole matches with a player's input only, checking the rules throughout.
#include "tests/fuzzer.h"

#include <gtest/gtest.h>

namespace {

struct Fuzz : ::testing::TestWithParam<int> {};

// Each shard plays its own seeds, so CTest can run the shards side by side.
constexpr int kSeedsPerShard = 12;

TEST_P(Fuzz, PlayersInputKeepsEveryRule) {
    for (int i = 0; i < kSeedsPerShard; ++i) {
        fuzz::Options o;
        o.seed = static_cast<uint64_t>(GetParam() * kSeedsPerShard + i + 1);
        fuzz::Result r = fuzz::run(o);
        ASSERT_TRUE(r.failure.empty()) << "seed " << o.seed << ": " << r.failure << "\n"
                                       << fuzz::script(o.seed, fuzz::shrink(o.seed, r.events));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Fuzz, ::testing::Range(0, 8));

}  // namespace
