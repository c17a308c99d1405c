/*
 * Plays generated input against a game until a rule breaks, then cuts the failing list down. run()
 * asks Player for one event at a time; play() hands it to the Driver and has Checker compare the
 * game with what it remembers from the check before. That memory makes order matter: a Checker
 * must follow one game from its start and be called after each frame. replay() repeats a recorded
 * list on a fresh game with the same seed, and shrink() calls it over and over, so it relies on
 * equal input giving equal play.
 */
#include "tests/fuzzer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "deck/catalogue_data.h"

namespace fuzz {

namespace {

std::string num(float v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

bool isBattle(const std::string& section) { return section.rfind("game", 0) == 0; }

long countPieces(const eng::Piece& p) {
    long n = 1;
    for (auto& c : p.children()) n += countPieces(*c);
    return n;
}

// Pieces a finger can reach now: on the stage, shown, sized, and listening.
void reachable(const eng::PiecePtr& p, std::vector<eng::Piece*>& out) {
    // Leaving here drops the whole subtree, so a listening child of a hidden or unhittable parent
    // is not listed. A piece that merely lacks a handler or a size is still searched below.
    if (!p->visible() || !p->hittable()) return;
    if (p->handlerCount(eng::InputKind::Tap) || p->handlerCount(eng::InputKind::Press))
        if (p->width() > 0 && p->height() > 0) out.push_back(p.get());
    for (auto& c : p->children()) reachable(c, out);
}

// Takes the middle of the local bounds and turns it into stage points in place. On false the
// coordinates must not be used: they are either untouched or not finite.
bool centre(eng::Piece& p, float& x, float& y) {
    if (!p.onStage()) return false;
    eng::Rect b = p.localBounds();
    x = b.x + b.w / 2;
    y = b.y + b.h / 2;
    p.localToStage(x, y);
    return std::isfinite(x) && std::isfinite(y);
}

template <class C, class V>
bool holds(const C& c, const V& v) { return std::find(c.begin(), c.end(), v) != c.end(); }

}  // namespace

std::string Event::line() const {
    switch (kind) {
    case Tap: return "tap " + num(x) + " " + num(y);
    case Press: return "press " + num(x) + " " + num(y);
    case Move: return "move " + num(x) + " " + num(y);
    case Release: return "release";
    case Back: return "back";
    case FocusLost: return "focus lost";
    case FocusRegained: return "focus regained";
    case Wait: return "wait " + std::to_string(frames);
    }
    return {};
}

// ---- The rules ----

Checker::Checker(Driver& d) : d_(d), g_(d.root()) {}

// Settles section changes first, so that the rules see fresh match state, then runs the rules
// until one gives a reason. The last section and frame are stored after the rules because match()
// still needs the previous frame.
std::string Checker::check() {
    std::string section = g_.currentSection();
    int frame = g_.sectionFrame();
    // Set at the first visit to the squad screen and never cleared, so the squads are checked from
    // then on, in battle and back at the title too.
    if (section == "deck") squadsMade_ = true;
    if (isBattle(section) && !isBattle(lastSection_)) {
        // A new match: every mark, code and tally starts afresh.
        inMatch_ = true;
        ended_ = false;
        lastTurn_ = 0;
        lastA_.fill(0);
        lastB_.fill(0);
        codes_.fill(100);
        placed1_.clear();
        placed2_.clear();
        victoryPlays_ = 0;
    }
    if (!isBattle(section) && isBattle(lastSection_)) {
        inMatch_ = false;
        // Only a return to the title counts as a restart. It also lets titlePieces() count once;
        // the title seen at start-up is not counted, as titleCounted_ begins true.
        if (section == "title") {
            ++tally_.restarts;
            titleCounted_ = false;
        }
    }
    std::string why;
    if (why.empty() && squadsMade_) why = squads();
    if (why.empty()) why = card();
    if (why.empty() && inMatch_) why = match();
    if (why.empty()) why = music();
    if (why.empty()) why = titlePieces();
    lastSection_ = section;
    lastFrame_ = frame;
    if (!why.empty()) why = "at \"" + section + "\" frame " + std::to_string(frame) + ": " + why;
    return why;
}

// Checks that the pool and both squads together hold each monster from 1 to 51 exactly once, by
// tallying them into one table whose entry 0 stays unused. Prices must add up as well: a squad
// costing 18 leaves a budget of 7, and one costing 26 fails because its budget would be negative.
std::string Checker::squads() {
    std::vector<int> seen(52, 0);
    for (int m : g_.randomarray) {
        if (m < 1 || m > 51) return "the pool holds " + std::to_string(m);
        ++seen[static_cast<size_t>(m)];
    }
    for (int p = 1; p <= 2; ++p) {
        const auto& list = g_.squad(p);
        if (list.size() > 8) return "squad " + std::to_string(p) + " holds " + std::to_string(list.size());
        int cost = 0;
        for (int m : list) {
            if (m < 1 || m > 51) return "squad " + std::to_string(p) + " holds " + std::to_string(m);
            ++seen[static_cast<size_t>(m)];
            cost += catalogue::monster(m).cost;
        }
        int budget = g_.points(p);
        if (budget != 25 - cost || budget < 0)
            return "player " + std::to_string(p) + "'s budget is " + std::to_string(budget) + " for a squad costing " +
                   std::to_string(cost);
    }
    for (int m = 1; m <= 51; ++m)
        if (seen[static_cast<size_t>(m)] != 1)
            return "monster " + std::to_string(m) + " is " + std::to_string(seen[static_cast<size_t>(m)]) +
                   " times among the pool and the squads";
    // On the squad screen the slots show exactly the monsters of the lists
    // (in any order: a removal leaves its gap).
    if (g_.currentSection() == "deck" && g_.squad1 && g_.squad1->onStage()) {
        for (int p = 1; p <= 2; ++p) {
            std::multiset<int> shown, listed(g_.squad(p).begin(), g_.squad(p).end());
            for (int k = 1; k <= 8; ++k) {
                int f = g_.squadSlot(p, k).currentFrame();
                // Frame 100 is an empty slot and is left out. Slots showing 9, 100 and 5 match a
                // list of 5 and 9, while a monster shown twice but listed once does not.
                if (f != 100) shown.insert(f);
            }
            if (shown != listed) return "player " + std::to_string(p) + "'s slots do not show his squad";
        }
    }
    return {};
}

// Two checks work together: the count finds a card left behind or none at all, and the parent test
// ties the card to the monster selected now. From battle frame 20 or turncount 17 on, no card is
// asked for.
std::string Checker::card() {
    std::string section = g_.currentSection();
    bool wanted = section == "deck" || (isBattle(section) && g_.turncount <= 16 && g_.sectionFrame() < 20);
    if (!wanted) return {};
    // A battle's first frame puts the empty card up; before it runs, the squad
    // screen's card is still the one shown.
    int cards = 0;
    for (auto& c : g_.children())
        if (c->name.rfind("info_", 0) == 0 && c->x() == 68 && c->y() == 52) ++cards;
    if (cards != 1) return std::to_string(cards) + " cards stand at (68, 52)";
    const auto& shown = g_.info[static_cast<size_t>(g_.monsterselect)];
    if (!shown || shown->parent() != &g_) return "the card of monster " + std::to_string(g_.monsterselect) + " is not shown";
    return {};
}

// Compares the match with the marks, cell codes and turn kept from the check before, updating them
// as it goes. Two legal changes between checks could look like one illegal one: a cell may go from
// 100 to 99 and, at the end of the match, to 98, but not from 100 straight to 98.
std::string Checker::match() {
    if (g_.turncount < lastTurn_) return "turncount fell from " + std::to_string(lastTurn_) + " to " + std::to_string(g_.turncount);
    lastTurn_ = g_.turncount;
    if (g_.playerturn != 1 && g_.playerturn != 2) return "playerturn is " + std::to_string(g_.playerturn);
    for (int k = 1; k <= 8; ++k) {
        size_t i = static_cast<size_t>(k);
        if (g_.squadA[i] < lastA_[i] || g_.squadB[i] < lastB_[i]) return "the mark of slot " + std::to_string(k) + " fell";
        if (g_.squadA[i] > 1 || g_.squadB[i] > 1) return "the mark of slot " + std::to_string(k) + " is above 1";
        lastA_[i] = g_.squadA[i];
        lastB_[i] = g_.squadB[i];
    }
    bool ending = g_.turncount > 16;
    for (int n : GameRoot::boardCells()) {
        eng::Clip* cell = g_.cell(n);
        if (!cell) continue;
        int was = codes_[static_cast<size_t>(n)], now = cell->currentFrame();
        if (was == now) continue;
        // Codes below 100 are player 1's and those above are player 2's, with the monster's number
        // in the last two digits: 7 is player 1's monster 7, 107 is player 2's.
        bool monster = (now >= 1 && now <= 51) || (now >= 101 && now <= 151);
        bool held = now == 99 || now == 199;
        // Stays false for changes the branches leave out. A cell with monster 23 can only go to
        // 98, and only at the end; a held cell may go from 99 to 199, so a claim can change sides
        // but a placed monster cannot.
        bool ok = false;
        if (was == 100) ok = monster || held;                          // a placement or a claim
        else if (was == 99 || was == 199) ok = monster || held || (ending && (now == 98 || now == 198));
        else if (ending) ok = (was < 100 && now == 98) || (was > 100 && now == 198);  // beaten
        if (!ok) return "cell " + std::to_string(n) + " went from code " + std::to_string(was) + " to " + std::to_string(now);
        if (monster) {
            int p = now < 100 ? 1 : 2, m = now % 100;
            auto& placed = p == 1 ? placed1_ : placed2_;
            if (!holds(g_.squad(p), m)) return "player " + std::to_string(p) + " placed monster " + std::to_string(m) + ", not in his squad";
            if (holds(placed, m)) return "player " + std::to_string(p) + " placed monster " + std::to_string(m) + " twice";
            placed.push_back(m);
        }
        codes_[static_cast<size_t>(n)] = now;
    }
    if (placed1_.size() + placed2_.size() > 16) return "more than sixteen placements";
    int frame = g_.sectionFrame();
    bool atOutcome = frame >= 20;
    // Runs once per match, on the first check at frame 20 or later. The exact frame can be asked
    // for because play() checks after each frame of a wait. Counts of 9 to 7 want frame 20, 7 to 9
    // want frame 40, and a tie wants frame 60.
    if (atOutcome && !ended_) {
        ended_ = true;
        ++tally_.matchesEnded;
        if (g_.turncount != 17) return "the outcome came with turncount " + std::to_string(g_.turncount);
        if (placed1_.size() != 8 || placed2_.size() != 8) return "the match ended before sixteen placements";
        int want = g_.win1 > g_.win2 ? 20 : g_.win2 > g_.win1 ? 40 : 60;
        if (frame != want)
            return "the outcome frame is " + std::to_string(frame) + " for counts " + std::to_string(g_.win1) + " to " +
                   std::to_string(g_.win2);
    }
    if (ended_ && !atOutcome) return "the match went back from its outcome";
    if (ended_ && lastFrame_ >= 20 && frame >= 20) {
        // The end frames of the three outcomes lie apart: the match ends once.
        int band = (frame - 20) / 20, lastBand = (lastFrame_ - 20) / 20;
        // Frames 20 to 39 give band 0, 40 to 59 band 1 and 60 to 79 band 2, so going from 39 to 40
        // is caught as 0 against 1. From frame 80 on the bands are not compared.
        if (frame < 80 && lastFrame_ < 80 && band != lastBand) return "a second outcome followed the first";
    }
    // turncount may pass 16 only in the same check that first sees the outcome frame.
    if (!ended_ && g_.turncount > 16) return "turncount is " + std::to_string(g_.turncount) + " before the outcome";
    return {};
}

// Reads the sound log on from where the last check stopped, so no entry is counted twice, and
// keeps the ids of loops still running. A change of track is judged by its end state: play 4, stop
// 4, play 5 leaves only 5.
std::string Checker::music() {
    auto& log = d_.platform().audio->log;
    auto isMusic = [&](const std::string& s) {
        for (int n : {1, 2, 3, 7})
            if (g_.sound[static_cast<size_t>(n)].name == s) return true;
        return false;
    };
    for (; logSeen_ < log.size(); ++logSeen_) {
        const auto& c = log[logSeen_];
        if (!isMusic(c.sound)) continue;
        if (c.op == "play" && c.sound == g_.sound[7].name) ++victoryPlays_;
        if (c.op == "play" && c.loops > 1) liveLoops_.push_back(c.id);
        if (c.op == "stop") liveLoops_.erase(std::remove(liveLoops_.begin(), liveLoops_.end(), c.id), liveLoops_.end());
    }
    if (victoryPlays_ > 1) return "the victory music played twice in one match";
    if (!focused_) {
        if (!liveLoops_.empty() || g_.Channel1.playing()) return "music plays while the game is out of focus";
        return {};
    }
    if (liveLoops_.size() > 1) return std::to_string(liveLoops_.size()) + " music tracks play at once";
    // The track the screen calls for: title music on the title pages, the
    // choosing music from the start button through the squad screen, battle
    // music until the outcome, then at most the victory music.
    std::string section = g_.currentSection();
    int frame = g_.sectionFrame();
    // The number serves twice: as the value expected in g_.playing and as the index into g_.sound.
    // 0 stands for no looping track.
    int want = -1;
    if (section == "title") want = frame >= 3 && frame <= 36 ? 2 : 1;
    else if (section == "field" || section == "deck") want = 2;
    else if (isBattle(section)) want = frame < 20 ? 3 : 0;
    else return {};  // the opening
    if (g_.playing != want) return "the music code is " + std::to_string(static_cast<int>(g_.playing)) + ", not " + std::to_string(want);
    if (want == 0) {
        if (!liveLoops_.empty()) return "a looping track plays after the outcome";
        if (g_.Channel1.playing() && g_.Channel1.sound() != g_.sound[7].name) return "\"" + g_.Channel1.sound() + "\" plays after the outcome";
        return {};
    }
    const std::string& track = g_.sound[static_cast<size_t>(want)].name;
    if (!g_.Channel1.playing() || g_.Channel1.sound() != track) return "\"" + track + "\" is not playing";
    return {};
}

std::string Checker::titlePieces() {
    // The menu: the root stands on the title's first frame after a restart.
    if (titleCounted_ || g_.currentSection() != "title" || g_.sectionFrame() > 2 || g_.isPlaying()) return {};
    titleCounted_ = true;
    long n = countPieces(d_.stage().root());
    // The first restart only sets the mark, -1 meaning none yet; later ones must match it, which
    // catches pieces a match left on the stage.
    if (titlePieces_ < 0) titlePieces_ = n;
    if (n != titlePieces_)
        return "the title holds " + std::to_string(n) + " pieces after this restart, " + std::to_string(titlePieces_) +
               " after the first";
    return {};
}

// ---- Playing ----

namespace {

// Plays one event, checking the rules after it and after each frame it runs.
std::string play(Driver& d, Checker& c, const Event& e) {
    try {
        switch (e.kind) {
        case Event::Tap: d.tapAt(e.x, e.y); break;
        case Event::Press: d.pressAt(e.x, e.y); break;
        case Event::Move: d.moveTo(e.x, e.y); break;
        case Event::Release: d.release(); break;
        case Event::Back: d.backKey(); break;
        case Event::FocusLost: d.focusLost(); c.focus(false); break;
        case Event::FocusRegained: d.focusRegained(); c.focus(true); break;
        case Event::Wait:
            // Each frame is checked by itself, because match() needs to see single steps. A
            // failure leaves at once, and the event is then not counted.
            for (int i = 0; i < e.frames; ++i) {
                d.advance(1);
                ++c.tally().frames;
                std::string why = c.check();
                if (!why.empty()) return why;
            }
            break;
        }
        ++c.tally().events;
        return c.check();
    } catch (const std::exception& ex) {
        return std::string("the game threw: ") + ex.what();
    }
}

// Chooses what a player does next, leaning towards what moves the game on.
class Player {
public:
    // The multiplier is odd and the product wraps at 64 bits, so different seeds still give
    // different generator seeds.
    Player(Driver& d, uint64_t seed) : d_(d), g_(d.root()), rng_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    // One draw is held against rising limits. With no finger down and the game in focus, that
    // makes 60% goal, 10% a listening piece, 4% anywhere, 3% press, 2% each for release, back and
    // losing focus, and 17% wait. With a finger down, draws below 0.5 go to dragging or letting go
    // first.
    Event next() {
        double u = uniform();
        if (fingerDown_ && u < 0.5) return u < 0.35 ? move() : release();
        if (!focused_ && u < 0.3) return focusEvent(Event::FocusRegained);
        if (u < 0.6) {
            Event e;
            // When goal() has nothing to offer, u is still below 0.6, so the next test passes and
            // a listening piece is tapped instead.
            if (goal(e)) return e;
        }
        if (u < 0.7) return tapPiece();
        if (u < 0.74) return tapAnywhere();
        if (u < 0.77) return press();
        if (u < 0.79) return release();
        if (u < 0.81) return Event{Event::Back};
        if (u < 0.83) return focusEvent(focused_ ? Event::FocusLost : Event::FocusRegained);
        return wait();
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }

    Event focusEvent(Event::Kind k) {
        focused_ = k == Event::FocusRegained;
        return Event{k};
    }
    Event wait() {
        Event e{Event::Wait};
        e.frames = uniform() < 0.8 ? below(16) : below(201);
        return e;
    }
    Event at(Event::Kind k, float x, float y, std::string note) {
        Event e{k};
        e.x = x;
        e.y = y;
        e.note = std::move(note);
        return e;
    }
    Event tapAnywhere() {
        return at(Event::Tap, static_cast<float>(below(1480) - 200), static_cast<float>(below(2320) - 200), "anywhere");
    }
    Event tapPiece() {
        std::vector<eng::Piece*> pieces;
        reachable(g_.shared_from_this(), pieces);
        float x = 0, y = 0;
        if (pieces.empty()) return tapAnywhere();
        eng::Piece* p = pieces[static_cast<size_t>(below(static_cast<int>(pieces.size())))];
        if (!centre(*p, x, y)) return tapAnywhere();
        return at(Event::Tap, x, y, p->path());
    }
    Event press() {
        Event e = uniform() < 0.5 ? tapAnywhere() : tapPiece();
        e.kind = Event::Press;
        fingerDown_ = true;
        fx_ = e.x;
        fy_ = e.y;
        return e;
    }
    Event move() {
        // Up to 800 up or down but only 20 sideways, so drags run mainly vertical. The steps add
        // up without a limit and may leave the stage.
        fy_ += static_cast<float>(below(1601) - 800);
        fx_ += static_cast<float>(below(41) - 20);
        return at(Event::Move, fx_, fy_, "drag");
    }
    Event release() {
        fingerDown_ = false;
        return Event{Event::Release};
    }
    // A tap on the piece of that path, when it is on the stage.
    bool tapOn(const std::string& path, Event& e) {
        // On false e is left alone, so callers can try another path or another kind of event.
        auto p = g_.find(path);
        float x = 0, y = 0;
        if (!p || !p->visible() || p->width() <= 0 || !centre(*p, x, y)) return false;
        e = at(Event::Tap, x, y, path);
        return true;
    }
    bool goal(Event& e) {
        std::string section = g_.currentSection();
        int frame = g_.sectionFrame();
        if (section == "title") {
            if (frame <= 2 && !g_.isPlaying()) {
                double u = uniform();
                return tapOn(u < 0.8 ? "pergament_title/title_start" : u < 0.9 ? "pergament_title/title_credits" : "pergament_title/title_howto", e);
            }
            if (uniform() < 0.5) return tapOn("gobackc", e);
            return false;
        }
        if (section == "field") {
            if (g_.fieldselect != 0 && uniform() < 0.6) return tapOn("btn_select", e);
            return tapOn("fieldbutton_" + std::to_string(1 + below(12)), e);
        }
        if (section == "deck") {
            // The start buttons come first. Otherwise 30% of tries go to the library, 21% to the
            // add buttons and 49% to a random button, with random_a used until array1 holds 8.
            if (tapOn("ready/readyb/ready_start", e) || tapOn("ready/readyc/bereit", e)) return true;
            if (uniform() < 0.3) return tapOn("deck_window/bibliothek/monster_" + std::to_string(1 + below(51)), e);
            if (uniform() < 0.3) return tapOn(uniform() < 0.5 ? "btn_add1" : "btn_add2", e);
            return tapOn(g_.array1.size() < 8 ? "random_a" : "random_b", e);
        }
        if (isBattle(section)) {
            if (frame >= 20) return tapOn("insert_team3/insert_team3b/restart", e);
            int p = g_.playerturn;
            if (p != 1 && p != 2) return false;
            // Pick an unplaced monster of the mover's panel, then a cell.
            const auto& marks = p == 1 ? g_.squadA : g_.squadB;
            int chosen = p == 1 ? g_.squadselectA : g_.squadselectB;
            // A new choice is made when nothing is chosen, when the chosen slot is already marked,
            // or one time in five; otherwise the tap goes to a cell.
            if (chosen == 0 || marks[static_cast<size_t>(chosen)] == 1 || uniform() < 0.2) {
                const auto& list = g_.squad(p);
                std::vector<int> open;
                for (int k = 1; k <= static_cast<int>(std::min<size_t>(8, list.size())); ++k)
                    if (marks[static_cast<size_t>(k)] == 0) open.push_back(k);
                if (open.empty()) return false;
                int k = open[static_cast<size_t>(below(static_cast<int>(open.size())))];
                std::string slot = p == 1 ? "insert_team1/insert_team1b/squadfieldA" + std::to_string(k)
                                          : "insert_team2/insert_team2b/squadfieldB" + std::to_string(k);
                // Slots and marks count from 1 but the list from 0: slot 3 holds list[2].
                return tapOn(slot + "/monster_" + std::to_string(list[static_cast<size_t>(k) - 1]), e);
            }
            const auto& cells = GameRoot::boardCells();
            // The cell is not tested for being free, so taps on taken cells come up too.
            // boardCells() must have at least 64 entries.
            return tapOn("area" + std::to_string(cells[static_cast<size_t>(below(64))]) + "/tile", e);
        }
        return false;
    }

    Driver& d_;
    GameRoot& g_;
    std::mt19937_64 rng_;
    bool fingerDown_ = false;
    bool focused_ = true;
    float fx_ = 0, fy_ = 0;
};

// run() and replay() both start their game from here; an option set for one alone could make
// recorded events play differently.
Driver::Options driverOptions(uint64_t seed) {
    Driver::Options o;
    o.seed = seed;
    return o;
}

}  // namespace

Result run(const Options& o) {
    Result r;
    Driver d(driverOptions(o.seed));
    Checker c(d);
    Player player(d, o.seed);
    r.failure = c.check();
    while (r.failure.empty() && c.tally().events < o.maxEvents && c.tally().restarts < o.matches) {
        // Stored before it is played, so a failing event is the last in the list, which shrink()
        // counts on.
        r.events.push_back(player.next());
        r.failure = play(d, c, r.events.back());
    }
    r.tally = c.tally();
    return r;
}

std::string replay(uint64_t seed, const std::vector<Event>& events, Tally* tally) {
    Driver d(driverOptions(seed));
    Checker c(d);
    std::string why = c.check();
    for (size_t i = 0; i < events.size() && why.empty(); ++i) why = play(d, c, events[i]);
    if (tally) *tally = c.tally();
    return why;
}

std::vector<Event> shrink(uint64_t seed, std::vector<Event> events) {
    // Drop ever smaller chunks while the list still fails, then shorten waits.
    for (size_t chunk = std::max<size_t>(1, events.size() / 2);; chunk /= 2) {
        // Stops short of the last event. A list that starts with 10 events is tried with chunks of
        // 5, 2 and 1; at chunk 5 and i = 8, end is held to 9, so only event 8 is dropped.
        for (size_t i = 0; i + 1 < events.size();) {
            std::vector<Event> fewer(events.begin(), events.begin() + static_cast<long>(i));
            size_t end = std::min(events.size() - 1, i + chunk);  // the failing event stays last
            fewer.insert(fewer.end(), events.begin() + static_cast<long>(end), events.end());
            // After a cut i stays where it is, since the next events have moved into its place.
            if (fewer.size() < events.size() && !replay(seed, fewer).empty())
                events = std::move(fewer);
            else
                i += chunk;
        }
        // Leaves before chunk becomes 0, which would keep i from moving on and loop for ever.
        if (chunk == 1) break;
    }
    for (auto& e : events) {
        if (e.kind != Event::Wait) continue;
        // Shortest first: a wait of 80 tries 0, 20 and 40 and keeps the first that still fails, or
        // stays at 80. e refers into events, so replay() sees the trial value, and keep puts the
        // old one back.
        for (int f : {0, e.frames / 4, e.frames / 2}) {
            if (f >= e.frames) continue;
            Event keep = e;
            e.frames = f;
            if (!replay(seed, events).empty()) break;
            e = keep;
        }
    }
    return events;
}

std::string script(uint64_t seed, const std::vector<Event>& events) {
    std::ostringstream s;
    s << "# replay: build/monster-arena --headless --seed " << seed << " --script FILE\n";
    for (const auto& e : events) {
        if (!e.note.empty()) s << "# " << e.note << "\n";
        s << e.line() << "\n";
    }
    return s.str();
}

}  // namespace fuzz
