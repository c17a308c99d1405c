/*
 * Turns the JSON of one clip class into a Timeline, checking each value it reads and throwing a
 * std::runtime_error that says what is wrong. parseTimeline reads the frame count first, because
 * the sections and spans parsed after it are checked against that count. The small readers at the
 * top do the checking: an absent key gives the caller's default, while a key fetched through
 * required must be there. Keys that no reader asks for are passed over.
 */
#include "engine/timeline_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

namespace {

std::runtime_error wrong(const std::string& what) { return std::runtime_error(what); }

// A value as the message shows it: plain values as written, lists and objects
// by their kind (a deeply nested one must not be printed whole).
std::string shown(const json& v) {
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    // The length is that of the JSON text, quotes included. A longer value keeps its first 37
    // bytes, so that with the dots it comes to 40.
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Null means that the key is absent. A key written with the value null is found, and the readers
// then reject it as being of the wrong type instead of using the default.
const json* member(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Hands back its own argument, so a check can stand right where the value is used, as list does in
// the loops below.
const json& object(const json& v, const std::string& what) {
    if (!v.is_object()) throw wrong(what + " is " + shown(v) + ", not an object");
    return v;
}

const json& list(const json& v, const std::string& what) {
    if (!v.is_array()) throw wrong(what + " is " + shown(v) + ", not a list");
    return v;
}

// A value's name in a message, "span \"b\" x": put together only when the
// message is, since content that loads asks for thousands of them.
struct Named {
    // A reference, not a copy: the string must outlive the Named, which is why one is built only
    // for the length of a call.
    const std::string& what;
    const char* key = nullptr;
    std::string str() const { return key ? what + " " + key : what; }
};

// A whole number within [lo, hi]: frame counts and frame numbers are never
// fractional, and never so large that adding to them overflows.
int whole(const json& v, const Named& n, long long lo, long long hi, const char* range = "") {
    if (!v.is_number()) throw wrong(n.str() + " is " + shown(v) + ", not a number");
    // A number written with a fraction part fails here even when that part is zero: 3.0 is not
    // accepted for 3.
    if (!v.is_number_integer()) throw wrong(n.str() + " is " + shown(v) + ", not a whole number");
    // The parser stores whole numbers without a minus sign as unsigned. They are compared with hi
    // first, so one too large for a signed type is turned down before it is converted; this needs
    // an hi that is not negative.
    bool inside = v.is_number_unsigned()
                      ? v.get<unsigned long long>() <= static_cast<unsigned long long>(hi) && static_cast<long long>(v.get<unsigned long long>()) >= lo
                      : v.get<long long>() >= lo && v.get<long long>() <= hi;
    if (!inside) throw wrong(n.str() + " is " + shown(v) + ", outside " + range + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v.get<long long>());
}

int whole(const json& obj, const char* key, const std::string& what, long long lo, long long hi, int otherwise, const char* range = "") {
    const json* v = member(obj, key);
    // The default is returned as it is, without a range check.
    return v ? whole(*v, Named{what, key}, lo, hi, range) : otherwise;
}

// Frame numbers of this timeline.
constexpr const char* kOnTimeline = "the timeline's frames ";

float number(const json& v, const Named& n, float lo, float hi) {
    if (!v.is_number()) throw wrong(n.str() + " is " + shown(v) + ", not a number");
    double d = v.get<double>();
    // Checked while still a double, so a value too large for a float is refused before it is
    // narrowed.
    if (!std::isfinite(d) || d < lo || d > hi)
        throw wrong(n.str() + " is " + shown(v) + ", outside " + shown(json(lo)) + " to " + shown(json(hi)));
    return static_cast<float>(d);
}

float number(const json& obj, const char* key, const std::string& what, float lo, float hi, float otherwise) {
    const json* v = member(obj, key);
    return v ? number(*v, Named{what, key}, lo, hi) : otherwise;
}

bool flag(const json& obj, const char* key, const std::string& what, bool otherwise) {
    const json* v = member(obj, key);
    if (!v) return otherwise;
    if (!v->is_boolean()) throw wrong(what + " " + key + " is " + shown(*v) + ", not true or false");
    return v->get<bool>();
}

std::string text(const json& obj, const char* key, const std::string& what, std::string otherwise = {}) {
    const json* v = member(obj, key);
    // With the default left empty, an absent key and an empty text look the same to the caller,
    // which tests for empty to reject both.
    if (!v) return otherwise;
    if (!v->is_string()) throw wrong(what + " " + key + " is " + shown(*v) + ", not a text");
    return v->get<std::string>();
}

const json& required(const json& obj, const char* key, const std::string& what) {
    const json* v = member(obj, key);
    if (!v) throw wrong(what + " has no \"" + key + "\"");
    return *v;
}

Keyframe parseKey(const json& k, int defaultFrame, int frames, const std::string& what) {
    object(k, what);
    constexpr float big = limits::maxCoordinate;
    Keyframe f;
    f.frame = whole(k, "f", what, 1, frames, defaultFrame, kOnTimeline);
    f.x = number(k, "x", what, -big, big, 0.f);
    f.y = number(k, "y", what, -big, big, 0.f);
    // "s" sets both scales and "sx" or "sy" overrides one of them: s 2 with sy 3 gives 2 across
    // and 3 down.
    float s = number(k, "s", what, -big, big, 1.f);
    f.sx = number(k, "sx", what, -big, big, s);
    f.sy = number(k, "sy", what, -big, big, s);
    f.alpha = number(k, "a", what, -big, big, 1.f);
    return f;
}

// [x, y, w, h] in the piece's own units, with a size that is not negative.
Rect parseRect(const json& r, const std::string& what) {
    if (!r.is_array() || r.size() != 4) throw wrong(what + " is " + shown(r) + ", not [x, y, w, h]");
    constexpr float big = limits::maxCoordinate;
    return {number(r[0], {what, "x"}, -big, big), number(r[1], {what, "y"}, -big, big), number(r[2], {what, "width"}, 0, big),
            number(r[3], {what, "height"}, 0, big)};
}

TextStyle parseText(const json& t, const std::string& what) {
    object(t, what);
    TextStyle st;
    st.size = number(t, "size", what, 1, limits::maxTextSize, 48.f);
    st.color = parseColor(text(t, "color", what, "#ffffff"));
    st.bold = flag(t, "bold", what, true);
    st.align = whole(t, "align", what, -1, 1, 0);
    st.valign = whole(t, "valign", what, -1, 1, 0);
    st.wrap = flag(t, "wrap", what, false);
    // 0 stands for no height given: layoutText then takes the font's own line spacing.
    st.lineHeight = number(t, "lineHeight", what, 0, limits::maxTextBox, 0.f);
    st.boxW = number(t, "w", what, 0, limits::maxTextBox, 200.f);
    st.boxH = number(t, "h", what, 0, limits::maxTextBox, 60.f);
    return st;
}

void parseSections(const json& j, Timeline& tl) {
    const json* secs = member(j, "sections");
    if (!secs) return;
    for (auto& s : list(*secs, "sections")) {
        object(s, "a section");
        Section sec;
        sec.name = text(s, "name", "a section");
        std::string what = "section \"" + sec.name + "\"";
        if (sec.name.empty()) throw wrong("a section has no name");
        // Timeline::section returns the first match, so a second section of the same name could
        // never be reached by it.
        if (tl.section(sec.name)) throw wrong(what + " is there twice");
        sec.start = whole(required(s, "start", what), {what, "start"}, 1, tl.frames, kOnTimeline);
        sec.frames = whole(required(s, "frames", what), {what, "frames"}, 1, tl.frames);
        // A section from frame 5 with 3 frames ends on 5 + 3 - 1 = 7. Both numbers are already
        // within the frame count, which keeps the sum small.
        if (sec.start + sec.frames - 1 > tl.frames)
            throw wrong(what + " runs to frame " + std::to_string(sec.start + sec.frames - 1) + ", past the timeline's last frame " +
                        std::to_string(tl.frames));
        tl.sections.push_back(sec);
    }
    // A frame belongs to one section at most: the code names frames by section.
    std::vector<const Section*> byStart;
    // The pointers are taken only after the last section is added, since a growing vector would
    // move its elements. Sorting pointers leaves the sections themselves in the order of the file.
    for (auto& s : tl.sections) byStart.push_back(&s);
    std::sort(byStart.begin(), byStart.end(), [](const Section* a, const Section* b) { return a->start < b->start; });
    for (size_t i = 1; i < byStart.size(); ++i) {
        const Section& a = *byStart[i - 1];
        const Section& b = *byStart[i];
        // Once sorted by start, comparing neighbours is enough: if two sections overlap, some
        // neighbouring pair does too. Frames 1 to 10 give 1 + 10 = 11, so the next section may
        // start at 11 but not at 10.
        if (a.start + a.frames > b.start)
            throw wrong("sections \"" + a.name + "\" (frames " + std::to_string(a.start) + " to " + std::to_string(a.start + a.frames - 1) +
                        ") and \"" + b.name + "\" (from frame " + std::to_string(b.start) + ") overlap");
    }
}

Span parseSpan(const json& s, const Timeline& tl) {
    object(s, "a span");
    Span sp;
    sp.name = text(s, "name", "a span");
    std::string what = "span \"" + sp.name + "\"";
    sp.cls = text(s, "class", what);
    sp.picture = text(s, "picture", what);
    sp.from = whole(required(s, "from", what), {what, "from"}, 1, tl.frames, kOnTimeline);
    // Without "to" the span stands on its first frame alone; a "to" before "from" is refused by
    // the lower bound.
    sp.to = whole(s, "to", what, sp.from, tl.frames, sp.from, kOnTimeline);
    // Held to the general frame limit and not to this timeline's count, because it is a frame of
    // the child clip.
    sp.startFrame = whole(s, "start", what, 1, limits::maxFrames, 1);
    sp.startStopped = flag(s, "stopped", what, false);
    sp.empty = flag(s, "empty", what, false);
    sp.hittable = !flag(s, "nohit", what, false);
    if (const json* keys = member(s, "keys")) {
        if (!keys->is_array()) list(*keys, what + " keys");  // throws, naming them
        const std::string keyWhat = what + " key";
        for (auto& k : *keys) sp.keys.push_back(parseKey(k, sp.from, tl.frames, keyWhat));
    }
    // Without keys, or with an empty list, the span's own x, y, scale and alpha become its single
    // key. This keeps the promise of at least one key that Span::at relies on; when there are
    // keys, those values on the span itself are not read.
    if (sp.keys.empty()) sp.keys.push_back(parseKey(s, sp.from, tl.frames, what));
    // Span::at walks the keys in frame order, whereas the file may list them in another.
    std::sort(sp.keys.begin(), sp.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    if (const json* t = member(s, "text")) {
        sp.isText = true;
        sp.text = parseText(*t, what + " text");
        sp.initialText = text(*t, "value", what + " text");
    }
    if (const json* h = member(s, "hit")) {
        sp.hasHitArea = true;
        sp.hitArea = parseRect(*h, "hit area of " + what);
    }
    if (const json* m = member(s, "mask")) {
        sp.hasMask = true;
        sp.mask = parseRect(*m, "mask of " + what);
    }
    // A hit area alone is enough, as is "empty"; a mask alone is not, since it brings nothing to
    // show.
    if (sp.cls.empty() && sp.picture.empty() && !sp.isText && !sp.empty && !sp.hasHitArea)
        throw wrong(what + " shows nothing: give it a class, a picture or a text");
    return sp;
}

}  // namespace

// Gives the colour as 0xRRGGBBAA, opaque when no alpha is written: "#ff8000" becomes 0xff8000ff,
// and "#ff800080" becomes 0xff800080. The digits are checked beforehand because std::stoul would
// stop quietly at the first character that is not one.
unsigned parseColor(const std::string& s) {
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!hex) throw wrong("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
    unsigned v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    return s.size() == 7 ? (v << 8) | 0xffu : v;
}

std::shared_ptr<Timeline> parseTimeline(const json& j) {
    object(j, "the timeline");
    auto tl = std::make_shared<Timeline>();
    tl->cls = text(j, "class", "the timeline");
    if (tl->cls.empty()) throw wrong("the timeline has no \"class\"");
    const std::string framesName = "the timeline's frames";
    tl->frames = whole(required(j, "frames", "the timeline"), {framesName}, 1, limits::maxFrames);
    parseSections(j, *tl);
    // Spans keep the order of the file; a timeline without "spans" is valid and simply has none.
    if (const json* spans = member(j, "spans"))
        for (auto& s : list(*spans, "spans")) tl->spans.push_back(parseSpan(s, *tl));
    return tl;
}

}  // namespace eng
