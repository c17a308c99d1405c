#include "engine/content.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/timeline_json.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<fs::path> filesWith(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ContentError(dir.string() + ": the folder is missing");
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The picture a class names: its own name with a small first letter.
std::string lowerFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

Content::Content(std::string dir) : dir_(std::move(dir)) {
    fs::path root(dir_);
    loadPictures(root / "pictures");
    for (auto& p : filesWith(root / "timelines", ".json")) loadTimeline(p.string());
    for (auto& p : filesWith(root / "sounds", ".ogg")) sounds_[p.stem().string()] = p.string();
    std::error_code ec;
    if (fs::is_directory(root / "texts", ec))
        for (auto& p : filesWith(root / "texts", ".txt")) {
            std::ifstream in(p);
            std::stringstream ss;
            ss << in.rdbuf();
            texts_[p.stem().string()] = ss.str();
        }
    check();
}

void Content::loadTimeline(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": cannot be read");
    try {
        auto tl = parseTimeline(json::parse(in));
        if (timelines_.count(tl->cls))
            throw std::runtime_error("class " + tl->cls + " is defined twice, also in " + files_.at(tl->cls));
        files_[tl->cls] = path;
        timelines_[tl->cls] = tl;
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ContentError(path + ": " + e.what());
    }
}

std::string Content::pictureOfClass(const std::string& cls) const {
    if (pictures_.count(cls)) return cls;
    std::string lower = lowerFirst(cls);
    if (pictures_.count(lower)) return lower;
    return {};
}

std::string Content::fileOf(const std::string& cls) const {
    auto it = files_.find(cls);
    return it != files_.end() ? it->second : dir_ + "/timelines/" + cls + ".json";
}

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

void Content::check() const {
    for (auto& [cls, tl] : timelines_)
        for (auto& s : tl->spans) {
            if (!s.cls.empty() && !timelines_.count(s.cls) && pictureOfClass(s.cls).empty())
                throw ContentError(fileOf(cls) + ": span \"" + s.name + "\" uses class " + s.cls +
                                   ", which has neither a timeline nor a picture");
            if (!s.picture.empty() && !pictures_.count(s.picture))
                throw ContentError(fileOf(cls) + ": span \"" + s.name + "\" shows picture " + s.picture +
                                   ", and pictures/" + s.picture + ".svg is missing");
            if (!s.cls.empty() && timelines_.count(s.cls) &&
                (s.startFrame < 1 || s.startFrame > timelines_.at(s.cls)->frames))
                throw ContentError(fileOf(cls) + ": span \"" + s.name + "\" starts on a frame its class lacks");
        }
}

// The pictures' sizes are all the layout needs of them: with the index that
// the artwork generator writes beside them, no picture is parsed before it is
// drawn. A picture the index does not list is parsed now.
void Content::loadPictures(const std::filesystem::path& dir) {
    json index = json::object();
    std::ifstream in(dir / "index.json");
    if (in) {
        try {
            in >> index;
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

std::vector<std::string> Content::picturesShownBy(const std::string& cls) const {
    std::vector<std::string> pictures, classes{cls};
    std::set<std::string> seen{cls};
    auto add = [&](const std::string& pic) {
        if (!pic.empty() && pictures_.count(pic) && seen.insert("picture:" + pic).second) pictures.push_back(pic);
    };
    // Breadth first: the classes the root shows before those they show.
    for (size_t i = 0; i < classes.size(); ++i) {
        auto tl = timelines_.find(classes[i]);
        if (tl == timelines_.end()) continue;
        for (const Span& s : tl->second->spans) {
            add(s.picture);
            if (s.cls.empty()) continue;
            if (timelines_.count(s.cls)) {
                if (seen.insert(s.cls).second) classes.push_back(s.cls);
            } else {
                add(pictureOfClass(s.cls));
            }
        }
    }
    return pictures;
}

std::shared_ptr<const Timeline> Content::timeline(const std::string& cls) const {
    auto it = timelines_.find(cls);
    if (it == timelines_.end()) throw ContentError(dir_ + "/timelines/" + cls + ".json is missing (no timeline of class " + cls + ")");
    return it->second;
}

const SvgPicture& Content::picture(const std::string& pic) const {
    auto it = pictures_.find(pic);
    if (it == pictures_.end()) throw ContentError(dir_ + "/pictures/" + pic + ".svg is missing");
    return *it->second;
}

std::string Content::text(const std::string& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? std::string() : it->second;
}

std::shared_ptr<Clip> Content::makeClip(const std::string& cls, const std::string& name) {
    auto clip = std::make_shared<Clip>(timeline(cls), this);
    clip->className = cls;
    clip->name = name;
    auto h = hooks_.find(cls);
    if (h != hooks_.end())
        for (auto& fn : h->second) fn(*clip);
    return clip;
}

PiecePtr Content::make(const std::string& cls, const std::string& name) {
    if (timelines_.count(cls)) {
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

PiecePtr Content::makeForSpan(const Span& s, int frame) {
    PiecePtr p;
    if (!s.cls.empty() && timelines_.count(s.cls)) {
        auto clip = makeClip(s.cls, s.name);
        p = clip;
        clip->start(s.startFrame, !s.startStopped, Clip::FirstScript::AfterParent);
    } else {
        p = std::make_shared<Piece>();
        std::string pic = !s.picture.empty() ? s.picture : (s.cls.empty() ? std::string() : pictureOfClass(s.cls));
        p->className = s.cls;
        if (!pic.empty()) {
            const SvgPicture& svg = picture(pic);
            p->setPicture(pic, svg.width(), svg.height());
        }
        if (s.isText) p->makeText(s.text, s.initialText);
    }
    p->name = s.name;
    if (s.hasHitArea) p->setHitArea(s.hitArea);
    if (s.hasMask) p->setMask(s.mask);
    p->setHittable(s.hittable);
    Keyframe k = s.at(frame);
    p->setTransformFromTimeline(k.x, k.y, k.sx, k.sy, k.alpha);
    return p;
}

}  // namespace eng
