/*
 * Builds a catalogue of the content when constructed, then hands out timelines, pictures and
 * pieces from it. The constructor fills the picture map first and the class map second, since the
 * checks of a timeline's spans look names up in both. A class listed by the index starts with a
 * null timeline; timeline() reads, compares and checks its file on first use and keeps the result
 * in the same entry. The factory methods go through that path, so making a clip can read a file
 * and can throw ContentError. Const methods also fill this cache, as the class map is mutable.
 */
#include "engine/content.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/timeline_json.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Not recursive: only regular files directly in dir count, and the extension must match exactly,
// dot included. An empty folder gives an empty list, while a missing one throws.
std::vector<fs::path> filesWith(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ContentError(dir.string() + ": the folder is missing");
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    // A directory is walked in no particular order, so sorting makes the load order, and with it
    // which error is reported first, the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// The picture a class names: its own name with a small first letter.
std::string lowerFirst(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
    // non-ASCII byte can be. Later letters keep their case, so "BigDoor" becomes "bigDoor".
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// A whole file in memory: parsing from memory is several times cheaper than
// parsing from a stream.
bool readWhole(const fs::path& path, std::string& out) {
    // Binary mode keeps the size found by seeking equal to the count of bytes read; text mode
    // could translate line ends on some platforms. An empty file succeeds with an empty string,
    // which the JSON parser then refuses.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(out.data(), size);
    return static_cast<bool>(in) || in.gcount() == size;
}

std::shared_ptr<Timeline> readTimeline(const std::string& path) {
    std::string text;
    if (!readWhole(path, text)) throw ContentError(path + ": cannot be read");
    try {
        return parseTimeline(json::parse(text));
    } catch (const ContentError&) {
        // ContentError is itself a std::exception, so it must be caught first; otherwise the
        // handler below would wrap its message a second time.
        throw;
    } catch (const std::exception& e) {
        throw ContentError(path + ": " + e.what());
    }
}

constexpr const char* kTimelineIndex = "index.json";

}  // namespace

// Throws on the first fault, so a Content that exists has passed every check made here. The
// pictures, timelines and sounds folders are required, the texts folder is not.
Content::Content(std::string dir) : dir_(std::move(dir)) {
    fs::path root(dir_);
    loadPictures(root / "pictures");
    std::set<std::string> listed = loadTimelineIndex(root / "timelines");
    std::vector<std::string> read;
    for (auto& p : filesWith(root / "timelines", ".json")) {
        std::string file = p.filename().string();
        // Erasing a listed file crosses it off and skips reading it. Whatever is still in the set
        // after the loop is a file the index promises but the folder lacks.
        if (file == kTimelineIndex || listed.erase(file)) continue;
        auto tl = readTimeline(p.string());
        auto known = classes_.find(tl->cls);
        if (known != classes_.end())
            throw ContentError(p.string() + ": class " + tl->cls + " is defined twice, also in " + known->second.file);
        read.push_back(tl->cls);
        classes_[tl->cls] = entryOf(tl, p.string());
    }
    if (!listed.empty())
        throw ContentError((root / "timelines" / kTimelineIndex).string() + ": lists " + *listed.begin() +
                           ", which is missing (run tools/gen-timelines)");
    // Only the path is kept under the file's stem; the sound itself is not opened here.
    for (auto& p : filesWith(root / "sounds", ".ogg")) sounds_[p.stem().string()] = p.string();
    std::error_code ec;
    if (fs::is_directory(root / "texts", ec))
        for (auto& p : filesWith(root / "texts", ".txt")) {
            std::string text;
            if (!readWhole(p, text)) throw ContentError(p.string() + ": cannot be read");
            texts_[p.stem().string()] = text;
        }
    // Read now, so checked now: every class is known by here.
    for (auto& cls : read) checkSpans(*classes_.at(cls).timeline, classes_.at(cls).file);
}

// Must gather names just as the index records them, because timeline() compares the two lists in
// order. Spans showing pictures a, b, a give [a, b]; an index holding [b, a] would be refused.
Content::ClassEntry Content::entryOf(std::shared_ptr<Timeline> tl, std::string file) {
    ClassEntry e;
    e.file = std::move(file);
    e.frames = tl->frames;
    auto once = [](std::vector<std::string>& list, const std::string& name) {
        if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    };
    for (const Span& s : tl->spans) {
        once(e.pictures, s.picture);
        once(e.classes, s.cls);
    }
    e.timeline = std::move(tl);
    return e;
}

// The timeline index, written by the timeline generator beside the files:
// each class with its file, frame count and what its spans show, so that no
// timeline is read before the game makes a clip of it.
std::set<std::string> Content::loadTimelineIndex(const fs::path& dir) {
    std::set<std::string> files;
    std::string path = (dir / kTimelineIndex).string(), text;
    // Without an index the set is empty and no class is entered, so the constructor falls back to
    // reading every timeline.
    if (!readWhole(path, text)) return files;
    try {
        json index = json::parse(text);
        if (!index.is_object()) throw std::runtime_error("not an object of entries by class");
        auto names = [](const json& e, const char* key, const std::string& cls) {
            std::vector<std::string> out;
            auto it = e.find(key);
            // A missing key means an empty list and is no error; a key of the wrong type is.
            if (it == e.end()) return out;
            if (!it->is_array()) throw std::runtime_error(cls + " " + key + " is not a list");
            for (auto& n : *it) {
                if (!n.is_string()) throw std::runtime_error(cls + " " + key + " holds something other than a name");
                out.push_back(n.get<std::string>());
            }
            return out;
        };
        for (auto& [cls, e] : index.items()) {
            if (!e.is_object()) throw std::runtime_error(cls + " is not an object");
            auto file = e.find("file");
            auto frames = e.find("frames");
            // A plain name of a file in this folder, never a path out of it.
            if (file == e.end() || !file->is_string() || file->get<std::string>().find_first_of("/\\") != std::string::npos ||
                fs::path(file->get<std::string>()).extension() != ".json" || file->get<std::string>() == kTimelineIndex)
                throw std::runtime_error(cls + " has no \"file\" naming a timeline in this folder");
            // The range is tested on the long long, before the cast to int below, so an oversized
            // number is refused and not cut down to a plausible one.
            if (frames == e.end() || !frames->is_number_integer() || frames->get<long long>() < 1 ||
                frames->get<long long>() > limits::maxFrames)
                throw std::runtime_error(cls + " frames is not a whole number from 1 to " + std::to_string(limits::maxFrames));
            if (!files.insert(file->get<std::string>()).second)
                throw std::runtime_error(cls + " names " + file->get<std::string>() + ", which another class names too");
            ClassEntry entry;
            entry.file = (dir / file->get<std::string>()).string();
            entry.frames = static_cast<int>(frames->get<long long>());
            entry.pictures = names(e, "pictures", cls);
            entry.classes = names(e, "classes", cls);
            // The entry's timeline stays null, which is how the other methods know that the file
            // is still unread.
            classes_[cls] = std::move(entry);
        }
    } catch (const std::exception& e) {
        throw ContentError(path + ": " + e.what());
    }
    return files;
}

// An exact match wins over the lowered name. An empty result means that there is no picture, and
// callers test for that.
std::string Content::pictureOfClass(const std::string& cls) const {
    if (pictures_.count(cls)) return cls;
    std::string lower = lowerFirst(cls);
    if (pictures_.count(lower)) return lower;
    return {};
}

// For an unknown class this gives the path its file would have, so that error messages can still
// name one.
std::string Content::fileOf(const std::string& cls) const {
    auto it = classes_.find(cls);
    return it != classes_.end() ? it->second.file : dir_ + "/timelines/" + cls + ".json";
}

// Reads the timeline if needed, so it can also throw for faults unrelated to sections. A section
// longer than needed passes; one with 8 frames fails a need of 10.
void Content::requireSections(const std::string& cls, const std::vector<std::pair<std::string, int>>& needs) const {
    auto tl = timeline(cls);
    for (auto& [name, frames] : needs) {
        const Section* s = tl->section(name);
        if (!s) throw ContentError(fileOf(cls) + ": section \"" + name + "\" is missing");
        if (s->frames < frames)
            throw ContentError(fileOf(cls) + ": section \"" + name + "\" has " + std::to_string(s->frames) + " frames, and the game needs " +
                               std::to_string(frames));
    }
}

// Needs the picture map and the class map complete. It looks only at the entries of the classes
// shown and never reads their timelines, so checking one file does not pull in others.
void Content::checkSpans(const Timeline& tl, const std::string& file) const {
    for (auto& s : tl.spans) {
        auto cls = s.cls.empty() ? classes_.end() : classes_.find(s.cls);
        if (!s.cls.empty() && cls == classes_.end() && pictureOfClass(s.cls).empty())
            throw ContentError(file + ": span \"" + s.name + "\" uses class " + s.cls + ", which has neither a timeline nor a picture");
        if (!s.picture.empty() && !pictures_.count(s.picture))
            throw ContentError(file + ": span \"" + s.name + "\" shows picture " + s.picture + ", and pictures/" + s.picture +
                               ".svg is missing");
        // The frame count comes from the entry, perhaps from the index alone. With 10 frames,
        // start frames 1 to 10 pass and 11 throws. A class that is only a picture has no such
        // limit.
        if (cls != classes_.end() && (s.startFrame < 1 || s.startFrame > cls->second.frames))
            throw ContentError(file + ": span \"" + s.name + "\" starts on a frame its class lacks");
    }
}

// The pictures' sizes are all the layout needs of them: with the index that
// the artwork generator writes beside them, no picture is parsed before it is
// drawn. A picture the index does not list is parsed now.
void Content::loadPictures(const std::filesystem::path& dir) {
    // Starting from an empty object lets a missing index act like one that lists nothing: each
    // picture is then loaded in full. Index entries without an .svg file are ignored.
    json index = json::object();
    std::string text;
    if (readWhole(dir / "index.json", text)) {
        try {
            index = json::parse(text);
        } catch (const json::exception& e) {
            throw ContentError((dir / "index.json").string() + ": " + e.what());
        }
        if (!index.is_object()) throw ContentError((dir / "index.json").string() + ": not an object of [width, height] by name");
    }
    for (auto& p : filesWith(dir, ".svg")) {
        std::string name = p.stem().string();
        auto it = index.find(name);
        if (it == index.end()) {
            pictures_[name] = SvgPicture::load(p.string());
            continue;
        }
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            throw ContentError((dir / "index.json").string() + ": " + name + " is not [width, height]");
        pictures_[name] = SvgPicture::deferred(p.string(), (*it)[0].get<float>(), (*it)[1].get<float>());
    }
}

std::vector<std::string> Content::pictureNames() const {
    std::vector<std::string> names;
    for (auto& [name, pic] : pictures_) names.push_back(name);
    return names;
}

void Content::addPicturesShownBy(PictureList& list, const std::string& cls, int from, int to) const {
    std::set<std::string> classes;
    auto add = [&](const std::string& pic) {
        if (!pic.empty() && pictures_.count(pic)) list.add(pic);
    };
    // What a class shows, then at once what the classes it shows show: what
    // stands on the screen together comes together. The entries say what
    // each shows, so no timeline is read for it.
    std::function<void(const std::string&)> shows;
    // The set of visited classes ends the recursion when classes show each other in a circle, and
    // keeps a class shown twice from being walked twice.
    auto showsClass = [&](const std::string& shown) {
        if (!classes_.count(shown))
            add(pictures_.count(shown) ? shown : pictureOfClass(shown));
        else if (classes.insert(shown).second)
            shows(shown);
    };
    shows = [&](const std::string& c) {
        auto e = classes_.find(c);
        if (e == classes_.end()) return;
        for (const std::string& pic : e->second.pictures) add(pic);
        for (const std::string& shown : e->second.classes) showsClass(shown);
    };
    auto e = classes_.find(cls);
    // Without a read timeline the spans' frames are unknown, so a request for a range falls back
    // to everything the class can show, which may be more than asked for.
    if (from <= 0 || e == classes_.end() || !e->second.timeline) {
        showsClass(cls);
        return;
    }
    // Marks cls as visited, so that a shown class leading back to it does not add the pictures
    // outside the range.
    classes.insert(cls);
    std::vector<const Span*> spans;
    // Both ends are inclusive: for frames 5 to 10, a span over 1 to 5 counts and one over 11 to 20
    // does not.
    for (const Span& s : e->second.timeline->spans)
        if (s.from <= to && s.to >= from) spans.push_back(&s);
    // Stable, so spans starting on the same frame keep their order in the timeline.
    std::stable_sort(spans.begin(), spans.end(), [](const Span* a, const Span* b) { return a->from < b->from; });
    for (const Span* s : spans) {
        add(s->picture);
        if (!s->cls.empty()) showsClass(s->cls);
    }
}

std::vector<std::string> Content::picturesShownBy(const std::string& cls) const {
    PictureList list;
    addPicturesShownBy(list, cls);
    return list.names;
}

Content::ClassEntry& Content::entry(const std::string& cls) const {
    auto it = classes_.find(cls);
    if (it == classes_.end()) throw ContentError(dir_ + "/timelines/" + cls + ".json is missing (no timeline of class " + cls + ")");
    return it->second;
}

void Content::requireTimeline(const std::string& cls) const { entry(cls); }

// The entry gets its timeline only after every check has passed. A file that fails stays unread,
// and the next call reads it again and throws again.
std::shared_ptr<const Timeline> Content::timeline(const std::string& cls) const {
    ClassEntry& e = entry(cls);
    if (e.timeline) return e.timeline;
    auto tl = readTimeline(e.file);
    if (tl->cls != cls)
        throw ContentError(e.file + ": holds class " + tl->cls + ", and timelines/index.json lists it as class " + cls);
    ClassEntry read = entryOf(tl, e.file);
    // The index is what the game knew before; a file edited since would
    // otherwise be checked against the wrong frame count, or foreseen wrong.
    if (read.frames != e.frames || read.pictures != e.pictures || read.classes != e.classes)
        throw ContentError(e.file + ": differs from its entry in timelines/index.json (run tools/gen-timelines)");
    checkSpans(*tl, e.file);
    e.timeline = tl;
    return tl;
}

void Content::readAllTimelines() const {
    for (auto& [cls, e] : classes_) timeline(cls);
}

// Returns true for each call that read a file; the call that finds nothing left returns false, as
// do all later ones without searching.
bool Content::readNextTimeline() const {
    if (allRead_) return false;
    for (auto it = classes_.lower_bound(nextUnread_); it != classes_.end(); ++it) {
        if (it->second.timeline) continue;
        // Set before the read, so the next search resumes at this name and passes over it once it
        // is read. If the read throws, the same class is tried again next time.
        nextUnread_ = it->first;
        timeline(it->first);
        return true;
    }
    allRead_ = true;
    return false;
}

// The reference points into the map's own picture, so it must not outlive this Content.
const SvgPicture& Content::picture(const std::string& pic) const {
    auto it = pictures_.find(pic);
    if (it == pictures_.end()) throw ContentError(dir_ + "/pictures/" + pic + ".svg is missing");
    return *it->second;
}

// A missing text and an empty file look the same to the caller: both give an empty string.
std::string Content::text(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? std::string() : it->second;
}

std::shared_ptr<Clip> Content::makeClip(const std::string& cls, const std::string& name) {
    auto clip = std::make_shared<Clip>(timeline(cls), this);
    clip->className = cls;
    clip->name = name;
    // Hooks run in the order they were added, and before the callers here start the clip, so frame
    // scripts they attach are in place for its first frame.
    auto h = hooks_.find(cls);
    if (h != hooks_.end())
        for (auto& fn : h->second) fn(*clip);
    return clip;
}

PiecePtr Content::make(const std::string& cls, const std::string& name) {
    // A timeline wins when a class has both a timeline and a picture.
    if (hasTimeline(cls)) {
        auto clip = makeClip(cls, name);
        clip->start(1, true, Clip::FirstScript::OnStage);
        return clip;
    }
    std::string pic = pictureOfClass(cls);
    if (pic.empty())
        throw ContentError(dir_ + "/pictures/" + lowerFirst(cls) + ".svg is missing (class " + cls + " has neither a picture nor a timeline)");
    auto p = std::make_shared<Piece>();
    p->className = cls;
    p->name = name;
    const SvgPicture& svg = picture(pic);
    p->setPicture(pic, svg.width(), svg.height());
    return p;
}

// The span's start frame and stopped flag apply only to a class with a timeline; for such a class
// the span's own picture and text are not used.
PiecePtr Content::makeForSpan(const Span& s, int frame) {
    PiecePtr p;
    if (!s.cls.empty() && hasTimeline(s.cls)) {
        auto clip = makeClip(s.cls, s.name);
        p = clip;
        clip->start(s.startFrame, !s.startStopped, Clip::FirstScript::AfterParent);
    } else {
        p = std::make_shared<Piece>();
        // The span's own picture comes before the one its class implies. With neither, the piece
        // stays without a picture, which still serves for text or a hit area.
        std::string pic = !s.picture.empty() ? s.picture : (s.cls.empty() ? std::string() : pictureOfClass(s.cls));
        p->className = s.cls;
        if (!pic.empty()) {
            const SvgPicture& svg = picture(pic);
            p->setPicture(pic, svg.width(), svg.height());
        }
        if (s.isText) p->makeText(s.text, s.initialText);
    }
    // Gives a plain piece its name; a clip already got the same one in makeClip, early enough for
    // its hooks.
    p->name = s.name;
    if (s.hasHitArea) p->setHitArea(s.hitArea);
    if (s.hasMask) p->setMask(s.mask);
    p->setHittable(s.hittable);
    Keyframe k = s.at(frame);
    p->setTransformFromTimeline(k.x, k.y, k.sx, k.sy, k.alpha);
    return p;
}

}  // namespace eng
