// The player-input fuzzer: plays the game from start-up with nothing but what
// a player can do, and checks the game's rules after every event and frame.
// Shared by the fuzz tests (a fixed seed set) and tools/fuzz (more seeds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/driver.h"

namespace fuzz {

// One thing a player does. Every event is kept in a form that replays the
// same way through the driver script (stage points, not piece names).
struct Event {
    enum Kind { Tap, Press, Move, Release, Back, FocusLost, FocusRegained, Wait } kind = Wait;
    float x = 0, y = 0;
    int frames = 0;
    std::string note;  // what the point was aimed at, for the reader
    std::string line() const;  // the driver script line
};

// Tallies of a run.
struct Tally {
    long events = 0;
    long frames = 0;
    int matchesEnded = 0;  // matches that reached their outcome
    int restarts = 0;      // back to the title from an end panel
};

// Watches one game and says what rule it broke, if any.
class Checker {
public:
    explicit Checker(Driver& d);
    // Empty while every rule holds; otherwise what went wrong.
    std::string check();
    void focus(bool focused) { focused_ = focused; }
    const Tally& tally() const { return tally_; }
    Tally& tally() { return tally_; }

private:
    std::string squads();
    std::string card();
    std::string match();
    std::string music();
    std::string titlePieces();

    Driver& d_;
    GameRoot& g_;
    bool focused_ = true;
    Tally tally_;
    std::string lastSection_;
    int lastFrame_ = 0;
    bool squadsMade_ = false;
    // The match under way.
    bool inMatch_ = false;
    bool ended_ = false;
    int lastTurn_ = 0;
    std::array<int, 9> lastA_{}, lastB_{};
    std::array<int, 197> codes_{};
    std::vector<int> placed1_, placed2_;
    int victoryPlays_ = 0;
    // Music: the looping playbacks not yet stopped, by id.
    size_t logSeen_ = 0;
    std::vector<int> liveLoops_;
    // Pieces on the stage at the title after a restart.
    long titlePieces_ = -1;
    bool titleCounted_ = true;
};

struct Result {
    std::vector<Event> events;  // as played, up to and with the failing one
    std::string failure;        // empty when every rule held
    Tally tally;
};

struct Options {
    uint64_t seed = 1;
    long maxEvents = 4000;
    int matches = 2;  // stop after this many restarts
};

// Plays a run of generated events.
Result run(const Options& o);
// Plays the given events on a game of that seed; the failure, or empty.
std::string replay(uint64_t seed, const std::vector<Event>& events, Tally* tally = nullptr);
// The shortest list found that still fails (any rule).
std::vector<Event> shrink(uint64_t seed, std::vector<Event> events);
// The list as a driver script, with the seed to start the game with.
std::string script(uint64_t seed, const std::vector<Event>& events);

}  // namespace fuzz
