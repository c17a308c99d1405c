// GameRoot's fields by name, for dump and set. Each settable field names the
// values the game can hold in it; set refuses anything else, so a script can
// never put the game where no player could (a music code with no track, a
// card that does not exist, an empty coin).
#include <functional>
#include <map>
#include <set>

#include "app/driver.h"

using nlohmann::json;

namespace {

// A null pointer becomes JSON null, so a field that holds no piece still appears in the dump.
json pieceName(const eng::PiecePtr& p) { return p ? json(p->name) : json(nullptr); }

// Slot 0 is left out, so the first list element is member 1; this agrees with setGameFamilyMember,
// which numbers the squads from 1.
template <size_t N>
json intFamily(const std::array<int, N>& a) {
    json j = json::array();
    for (size_t i = 1; i < N; ++i) j.push_back(a[i]);
    return j;
}

// The caller gives the first slot to show: 0 for field_ and info, 1 for zoom, area and
// fieldbutton.
template <size_t N>
json pieceFamily(const std::array<eng::PiecePtr, N>& a, size_t from) {
    json j = json::array();
    for (size_t i = from; i < N; ++i) j.push_back(pieceName(a[i]));
    return j;
}

json playback(const eng::Playback& p) {
    if (p.empty()) return nullptr;
    return {{"id", p.id()}, {"sound", p.sound()}, {"playing", p.playing()}};
}

// The whole numbers a field or list element may hold, and how to say so.
struct Domain {
    const char* says;  // "a monster number from 1 to 51"
    std::function<bool(long long)> holds;
};

// Both bounds are inclusive. The text is kept as a bare pointer, so it must outlive the Domain;
// string literals do.
Domain between(long long lo, long long hi, const char* says) {
    return {says, [lo, hi](long long v) { return v >= lo && v <= hi; }};
}

// Rows start 14 apart and only their first 8 numbers are cells. 60 gives row 1, column 0 and
// passes; 54 gives row 0, column 8 and fails. The lower bound is needed because 45 would divide to
// row 0, column -1 and pass the last test.
bool isBoardCell(long long n) {
    if (n < 46 || n > 151) return false;
    long long row = (n - 46) / 14, col = (n - 46) % 14;
    return row < 8 && col < 8;
}

const Domain kMonster = between(1, 51, "a monster number from 1 to 51");
const Domain kArena = between(1, 11, "an arena number from 1 to 11");
const Domain kCoinFrame = between(15, 16, "a coin frame, 15 or 16");
const Domain kBoardCell{"a board cell number (46 to 53, 60 to 67, .. 144 to 151)", isBoardCell};

// A whole number as JSON holds it, without wrapping: false for anything else.
bool wholeNumber(const json& v, long long& out) {
    // Unsigned values are tested first because is_number_integer is true for them too. The limit
    // is applied before the cast, so a huge number cannot turn negative. Signed values pass at
    // full width and are left to the domain; a fraction or 3.0 is refused.
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX)) return false;
        out = static_cast<long long>(v.get<unsigned long long>());
        return true;
    }
    if (!v.is_number_integer()) return false;
    out = v.get<long long>();
    return true;
}

// A value as a message may quote it: short, whatever was given.
std::string quote(const json& v) {
    std::string s = v.dump();
    // 57 characters and three dots keep a long value at exactly 60.
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

int checked(const json& v, const Domain& d, const std::string& what) {
    long long n = 0;
    // The domain is asked only once n has been filled in. Every domain here lies within int, so
    // the cast below loses nothing.
    if (!wholeNumber(v, n) || !d.holds(n)) throw DriverError(what + " takes " + d.says + ", not " + quote(v));
    return static_cast<int>(n);
}

// The lists of the game: their elements' domain, how long they may be, and
// whether an element may stand in them twice.
struct ListDomain {
    Domain element;
    size_t minSize, maxSize;
    bool distinct;
};

// These copy their element domains, so they must stay below them: constants in one file are
// initialised in order of definition.
const ListDomain kSquad{kMonster, 0, 8, true};
const ListDomain kPool{kMonster, 0, 51, true};
const ListDomain kArenaOrder{kArena, 1, 11, true};
// At least one element is required because coinToss reads coinflip.front(). Repeats are allowed,
// so [15, 15] passes.
const ListDomain kCoin{kCoinFrame, 1, 2, false};
// 64 is the whole board, 8 rows of 8 cells.
const ListDomain kVanish{kBoardCell, 0, 64, true};

std::vector<int> checkedList(const json& v, const ListDomain& d, const std::string& what) {
    // Built before any check, since each refusal below starts with this text.
    std::string says = what + " takes a list of " + std::to_string(d.minSize) + " to " + std::to_string(d.maxSize) +
                       (d.distinct ? " different elements, each " : " elements, each ") + d.element.says;
    if (!v.is_array() || v.size() < d.minSize || v.size() > d.maxSize) throw DriverError(says + ", not " + quote(v));
    // The result is collected apart from the field, so a refusal at a late element leaves the
    // game's list untouched.
    std::vector<int> out;
    std::set<int> seen;
    for (const json& e : v) {
        long long n = 0;
        if (!wholeNumber(e, n) || !d.element.holds(n)) throw DriverError(says + ", not " + quote(v) + " (" + quote(e) + ")");
        out.push_back(static_cast<int>(n));
        // insert reports false for a number already seen: [3, 7, 3] is refused at its third
        // element.
        if (d.distinct && !seen.insert(out.back()).second) throw DriverError(says + ", not " + quote(v) + " (" + e.dump() + " twice)");
    }
    return out;
}

// A field is either plain or a list, and a list needs both list and members: setGameFamilyMember
// tests only list before it calls members.
struct Field {
    std::function<json(const GameRoot&)> get;
    std::function<void(GameRoot&, const json&)> set;  // empty: read only
    const ListDomain* list = nullptr;                   // a list whose members may be set one by one
    std::vector<int>* (*members)(GameRoot&) = nullptr;
};

// The field's name serves as table key, as member access and as the start of the error message, so
// renaming the member in GameRoot also renames it for scripts.
#define INT_FIELD(n, domain)                                                                     \
    {#n, {[](const GameRoot& g) { return json(g.n); },                                           \
          [](GameRoot& g, const json& v) { g.n = checked(v, domain, #n); }}}
// The bounds are also turned into text: 0 and 64 give "a whole number from 0 to 64".
#define RANGE_FIELD(n, lo, hi) INT_FIELD(n, between(lo, hi, "a whole number from " #lo " to " #hi))
// The table keeps the domain's address, so the argument must be a lasting object such as kSquad,
// not a temporary.
#define LIST_FIELD(n, domain)                                                                     \
    {#n, {[](const GameRoot& g) { return json(g.n); },                                            \
          [](GameRoot& g, const json& v) { g.n = checkedList(v, domain, #n); }, &domain,          \
          [](GameRoot& g) { return &g.n; }}}
// The nullptr leaves set empty, which setGameField reports as a field that cannot be set.
#define PIECE_FIELD(n) {#n, {[](const GameRoot& g) { return pieceName(g.n); }, nullptr}}

const Domain kCellOrNone{"0 or a board cell number (46 to 53, 60 to 67, .. 144 to 151)",
                         [](long long n) { return n == 0 || isBoardCell(n); }};

// Built once, on the first call, and shared by dump and set. A new field needs an entry here to be
// seen by either.
const std::map<std::string, Field>& table() {
    static const std::map<std::string, Field> t = {
        {"sound", {[](const GameRoot& g) {
                       json j = json::array();
                       for (size_t i = 1; i <= 7; ++i) j.push_back(g.sound[i].valid() ? json(g.sound[i].name) : json(nullptr));
                       return j;
                   }, nullptr}},
        {"Channel1", {[](const GameRoot& g) { return playback(g.Channel1); }, nullptr}},
        {"Channel2", {[](const GameRoot& g) { return playback(g.Channel2); }, nullptr}},
        // The music code: no track, or one of the three looping tracks.
        {"playing", {[](const GameRoot& g) { return json(g.playing); },
                     [](GameRoot& g, const json& v) { g.playing = checked(v, between(0, 3, "a music code, 0, 1, 2 or 3"), "playing"); }}},
        RANGE_FIELD(fieldselect, 0, 12), LIST_FIELD(randomfield, kArenaOrder),
        {"field_", {[](const GameRoot& g) { return pieceFamily(g.field_, 0); }, nullptr}},
        RANGE_FIELD(playerturn, 1, 2), INT_FIELD(field, kCellOrNone), RANGE_FIELD(turncount, 0, 17),
        {"squadA", {[](const GameRoot& g) { return intFamily(g.squadA); }, nullptr}},
        {"squadB", {[](const GameRoot& g) { return intFamily(g.squadB); }, nullptr}},
        RANGE_FIELD(squadselectA, 0, 8), RANGE_FIELD(squadselectB, 0, 8), RANGE_FIELD(win1, 0, 64), RANGE_FIELD(win2, 0, 64),
        RANGE_FIELD(monsterselect, 0, 51), RANGE_FIELD(monsterattack, 0, 6),
        RANGE_FIELD(player1points, 0, 25), RANGE_FIELD(player2points, 0, 25),
        LIST_FIELD(array1, kSquad), LIST_FIELD(array2, kSquad), LIST_FIELD(randomarray, kPool), LIST_FIELD(coinflip, kCoin),
        LIST_FIELD(vanish, kVanish),
        PIECE_FIELD(ready), PIECE_FIELD(scrollplate),
        {"info", {[](const GameRoot& g) { return pieceFamily(g.info, 0); }, nullptr}},
        {"zoom", {[](const GameRoot& g) { return pieceFamily(g.zoom, 1); }, nullptr}},
        {"area", {[](const GameRoot& g) { return pieceFamily(g.area, 1); }, nullptr}},
        PIECE_FIELD(insert_team1), PIECE_FIELD(insert_team2), PIECE_FIELD(insert_team3),
        PIECE_FIELD(status_a), PIECE_FIELD(status_b), PIECE_FIELD(bibliothek), PIECE_FIELD(squad1), PIECE_FIELD(squad2),
        PIECE_FIELD(btn_add1), PIECE_FIELD(btn_add2), PIECE_FIELD(btn_remove), PIECE_FIELD(random_a), PIECE_FIELD(random_b),
        PIECE_FIELD(budget1), PIECE_FIELD(budget2), PIECE_FIELD(btn_select),
        {"fieldbutton", {[](const GameRoot& g) { return pieceFamily(g.fieldbutton, 1); }, nullptr}},
        PIECE_FIELD(pergament_title), PIECE_FIELD(scrollcredits), PIECE_FIELD(gobackc),
    };
    return t;
}

}  // namespace

json gameFields(const GameRoot& g) {
    json j = json::object();
    for (auto& [name, f] : table()) j[name] = f.get(g);
    return j;
}

// An unknown name, a read-only field and a bad value each throw. The setters check before they
// assign, so a refused value changes nothing.
void setGameField(GameRoot& g, const std::string& name, const json& v) {
    auto it = table().find(name);
    if (it == table().end()) throw DriverError("no field \"" + name + "\"");
    if (!it->second.set) throw DriverError("the field \"" + name + "\" cannot be set");
    it->second.set(g, v);
}

// Serves two kinds of family. squadA and squadB are fixed arrays, read-only as a whole in the
// table, whose members are set here to 0 or 1; the others are the table's list fields.
void setGameFamilyMember(GameRoot& g, const std::string& stem, int index, const json& v) {
    std::string member = stem + " " + std::to_string(index);
    if (stem == "squadA" || stem == "squadB") {
        if (index < 1 || index > 8) throw DriverError(stem + " has the members 1 to 8, not " + std::to_string(index));
        (stem == "squadA" ? g.squadA : g.squadB)[static_cast<size_t>(index)] = checked(v, between(0, 1, "0 or 1"), member);
        return;
    }
    auto it = table().find(stem);
    if (it == table().end() || !it->second.list) throw DriverError("no numbered family \"" + stem + "\" that can be set");
    std::vector<int>& list = *it->second.members(g);
    // Testing index < 1 first keeps a negative number out of the cast. A list cannot grow this
    // way, and an empty one has no member to set.
    if (index < 1 || static_cast<size_t>(index) > list.size())
        throw DriverError(stem + " has " + std::to_string(list.size()) + " members now, so no member " + std::to_string(index));
    // The list as it would be, checked as a whole: a member may not repeat another.
    json whole = list;
    // Members count from 1, the JSON list from 0. With [3, 7] in squad list array1, setting member
    // 2 to 3 gives [3, 3], which checkedList refuses, and the old list stays.
    whole[static_cast<size_t>(index) - 1] = v;
    list = checkedList(whole, *it->second.list, stem);
}

json describePiece(const eng::Piece& p, bool withChildren) {
    json j = {{"name", p.name}, {"class", p.className}};
    // The cast is there only to call asClip on a const piece; nothing but the current frame is
    // read. Other pieces get null, so the key is present either way.
    if (auto* c = const_cast<eng::Piece&>(p).asClip()) j["frame"] = c->currentFrame();
    else j["frame"] = nullptr;
    j["x"] = p.x();
    j["y"] = p.y();
    j["width"] = p.width();
    j["height"] = p.height();
    j["alpha"] = p.alpha();
    j["visible"] = p.visible();
    if (p.isText()) j["text"] = p.text();
    if (withChildren) {
        json kids = json::array();
        // Passing true again takes in the whole subtree, not just one level.
        for (auto& c : p.children()) kids.push_back(describePiece(*c, true));
        j["children"] = kids;
    }
    return j;
}
