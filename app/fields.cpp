// GameRoot's fields by name, for dump and set.
#include <functional>
#include <map>

#include "app/driver.h"

using nlohmann::json;

namespace {

json pieceName(const eng::PiecePtr& p) { return p ? json(p->name) : json(nullptr); }

template <size_t N>
json intFamily(const std::array<int, N>& a) {
    json j = json::array();
    for (size_t i = 1; i < N; ++i) j.push_back(a[i]);
    return j;
}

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

struct Field {
    std::function<json(const GameRoot&)> get;
    std::function<bool(GameRoot&, const json&)> set;  // empty: read only
};

bool setInt(int& f, const json& v) {
    if (!v.is_number_integer()) return false;
    f = v.get<int>();
    return true;
}

bool setList(std::vector<int>& f, const json& v) {
    if (!v.is_array()) return false;
    std::vector<int> out;
    for (auto& e : v) {
        if (!e.is_number_integer()) return false;
        out.push_back(e.get<int>());
    }
    f = out;
    return true;
}

#define INT_FIELD(n) {#n, {[](const GameRoot& g) { return json(g.n); }, [](GameRoot& g, const json& v) { return setInt(g.n, v); }}}
#define LIST_FIELD(n) {#n, {[](const GameRoot& g) { return json(g.n); }, [](GameRoot& g, const json& v) { return setList(g.n, v); }}}
#define PIECE_FIELD(n) {#n, {[](const GameRoot& g) { return pieceName(g.n); }, nullptr}}

const std::map<std::string, Field>& table() {
    static const std::map<std::string, Field> t = {
        {"sound", {[](const GameRoot& g) {
                       json j = json::array();
                       for (size_t i = 1; i <= 7; ++i) j.push_back(g.sound[i].valid() ? json(g.sound[i].name) : json(nullptr));
                       return j;
                   }, nullptr}},
        {"Channel1", {[](const GameRoot& g) { return playback(g.Channel1); }, nullptr}},
        {"Channel2", {[](const GameRoot& g) { return playback(g.Channel2); }, nullptr}},
        {"playing", {[](const GameRoot& g) { return json(g.playing); },
                     [](GameRoot& g, const json& v) {
                         if (!v.is_number()) return false;
                         g.playing = v.get<double>();
                         return true;
                     }}},
        INT_FIELD(fieldselect), LIST_FIELD(randomfield),
        {"field_", {[](const GameRoot& g) { return pieceFamily(g.field_, 0); }, nullptr}},
        INT_FIELD(playerturn), INT_FIELD(field), INT_FIELD(turncount),
        {"squadA", {[](const GameRoot& g) { return intFamily(g.squadA); }, nullptr}},
        {"squadB", {[](const GameRoot& g) { return intFamily(g.squadB); }, nullptr}},
        INT_FIELD(squadselectA), INT_FIELD(squadselectB), INT_FIELD(win1), INT_FIELD(win2),
        INT_FIELD(monsterselect), INT_FIELD(monsterattack), INT_FIELD(player1points), INT_FIELD(player2points),
        LIST_FIELD(array1), LIST_FIELD(array2), LIST_FIELD(randomarray), LIST_FIELD(coinflip), LIST_FIELD(vanish),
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

bool setGameField(GameRoot& g, const std::string& name, const json& v) {
    auto it = table().find(name);
    if (it == table().end() || !it->second.set) return false;
    return it->second.set(g, v);
}

bool setGameFamilyMember(GameRoot& g, const std::string& stem, int index, const json& v) {
    if (!v.is_number_integer()) return false;
    if ((stem == "squadA" || stem == "squadB") && index >= 1 && index <= 8) {
        (stem == "squadA" ? g.squadA : g.squadB)[static_cast<size_t>(index)] = v.get<int>();
        return true;
    }
    std::vector<int>* list = stem == "array1" ? &g.array1 : stem == "array2" ? &g.array2 : stem == "randomarray" ? &g.randomarray
                           : stem == "coinflip" ? &g.coinflip : stem == "vanish" ? &g.vanish : stem == "randomfield" ? &g.randomfield : nullptr;
    if (list && index >= 1 && static_cast<size_t>(index) <= list->size()) {
        (*list)[static_cast<size_t>(index) - 1] = v.get<int>();
        return true;
    }
    return false;
}

json describePiece(const eng::Piece& p, bool withChildren) {
    json j = {{"name", p.name}, {"class", p.className}};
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
        for (auto& c : p.children()) kids.push_back(describePiece(*c, true));
        j["children"] = kids;
    }
    return j;
}
