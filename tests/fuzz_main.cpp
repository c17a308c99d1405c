// tools/fuzz: runs more seeds of the player-input fuzzer than the tests do,
// and prints each failure's seed with its shrunk event list as a driver script.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/fuzzer.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: fuzz N [FIRST_SEED]\n";
        return 2;
    }
    long n = std::strtol(argv[1], nullptr, 10);
    uint64_t first = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1000;
    fuzz::Tally all;
    int failures = 0;
    for (long i = 0; i < n; ++i) {
        fuzz::Options o;
        o.seed = first + static_cast<uint64_t>(i);
        fuzz::Result r = fuzz::run(o);
        all.events += r.tally.events;
        all.frames += r.tally.frames;
        all.matchesEnded += r.tally.matchesEnded;
        all.restarts += r.tally.restarts;
        if (r.failure.empty()) continue;
        ++failures;
        auto shrunk = fuzz::shrink(o.seed, r.events);
        std::cout << "FAIL seed " << o.seed << ": " << fuzz::replay(o.seed, shrunk) << "\n"
                  << fuzz::script(o.seed, shrunk) << std::endl;
    }
    std::cout << n << " seeds, " << all.events << " events, " << all.frames << " frames, " << all.matchesEnded
              << " matches ended, " << all.restarts << " restarts, " << failures << " failing" << std::endl;
    return failures ? 1 : 0;
}
