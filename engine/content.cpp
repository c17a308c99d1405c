#include "engine/content.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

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

unsigned parseColor(const std::string& s) {
    // "#RRGGBB" or "#RRGGBBAA"
    if (s.size() != 7 && s.size() != 9) throw std::runtime_error("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
    unsigned v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    return s.size() == 7 ? (v << 8) | 0xffu : v;
}

Keyframe parseKey(const json& k, int defaultFrame) {
    Keyframe f;
    f.frame = k.value("f", defaultFrame);
    f.x = k.value("x", 0.f);
    f.y = k.value("y", 0.f);
    float s = k.value("s", 1.f);
    f.sx = k.value("sx", s);
    f.sy = k.value("sy", s);
    f.alpha = k.value("a", 1.f);
    return f;
}

// [x, y, w, h] in the piece's own units, with a size that is not negative.
Rect parseRect(const json& r, const std::string& what) {
    if (!r.is_array() || r.size() != 4) throw std::runtime_error(what + " is not [x, y, w, h]");
    Rect out{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    if (out.w < 0 || out.h < 0) throw std::runtime_error(what + " has a negative size");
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
    for (auto& p : filesWith(root / "pictures", ".svg")) pictures_[p.stem().string()] = SvgPicture::load(p.string());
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
        json j = json::parse(in);
        auto tl = std::make_shared<Timeline>();
        tl->cls = j.at("class").get<std::string>();
        tl->frames = j.at("frames").get<int>();
        if (tl->frames < 1) throw std::runtime_error("a timeline needs at least one frame");
        for (auto& s : j.value("sections", json::array())) {
            Section sec{s.at("name").get<std::string>(), s.at("start").get<int>(), s.at("frames").get<int>()};
            if (sec.start < 1 || sec.frames < 1 || sec.start + sec.frames - 1 > tl->frames)
                throw std::runtime_error("section \"" + sec.name + "\" lies outside the timeline");
            tl->sections.push_back(sec);
        }
        for (auto& s : j.value("spans", json::array())) {
            Span sp;
            sp.name = s.value("name", std::string());
            sp.cls = s.value("class", std::string());
            sp.picture = s.value("picture", std::string());
            sp.from = s.at("from").get<int>();
            sp.to = s.value("to", sp.from);
            sp.startFrame = s.value("start", 1);
            sp.startStopped = s.value("stopped", false);
            sp.empty = s.value("empty", false);
            sp.hittable = !s.value("nohit", false);
            if (sp.from < 1 || sp.to < sp.from || sp.to > tl->frames)
                throw std::runtime_error("span \"" + sp.name + "\" lies outside the timeline");
            if (s.contains("keys"))
                for (auto& k : s["keys"]) sp.keys.push_back(parseKey(k, sp.from));
            if (sp.keys.empty()) sp.keys.push_back(parseKey(s, sp.from));
            std::sort(sp.keys.begin(), sp.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
            if (s.contains("text")) {
                const json& t = s["text"];
                sp.isText = true;
                sp.text.size = t.value("size", 48.f);
                sp.text.color = parseColor(t.value("color", std::string("#ffffff")));
                sp.text.bold = t.value("bold", true);
                sp.text.align = t.value("align", 0);
                sp.text.valign = t.value("valign", 0);
                sp.text.wrap = t.value("wrap", false);
                sp.text.lineHeight = t.value("lineHeight", 0.f);
                sp.text.boxW = t.value("w", 200.f);
                sp.text.boxH = t.value("h", 60.f);
                sp.initialText = t.value("value", std::string());
            }
            if (s.contains("hit")) {
                sp.hasHitArea = true;
                sp.hitArea = parseRect(s["hit"], "hit area of span \"" + sp.name + "\"");
            }
            if (s.contains("mask")) {
                sp.hasMask = true;
                sp.mask = parseRect(s["mask"], "mask of span \"" + sp.name + "\"");
            }
            if (sp.cls.empty() && sp.picture.empty() && !sp.isText && !sp.empty && !sp.hasHitArea)
                throw std::runtime_error("span \"" + sp.name + "\" shows nothing: give it a class, a picture or a text");
            tl->spans.push_back(std::move(sp));
        }
        if (timelines_.count(tl->cls)) throw std::runtime_error("class " + tl->cls + " is defined twice");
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

void Content::check() const {
    for (auto& [cls, tl] : timelines_)
        for (auto& s : tl->spans) {
            if (!s.cls.empty() && !timelines_.count(s.cls) && pictureOfClass(s.cls).empty())
                throw ContentError(dir_ + "/timelines/" + cls + ".json: span \"" + s.name + "\" uses class " + s.cls +
                                   ", which has neither a timeline nor a picture");
            if (!s.picture.empty() && !pictures_.count(s.picture))
                throw ContentError(dir_ + "/timelines/" + cls + ".json: span \"" + s.name + "\" shows picture " + s.picture +
                                   ", and pictures/" + s.picture + ".svg is missing");
            if (!s.cls.empty() && timelines_.count(s.cls) &&
                (s.startFrame < 1 || s.startFrame > timelines_.at(s.cls)->frames))
                throw ContentError(dir_ + "/timelines/" + cls + ".json: span \"" + s.name + "\" starts on a frame its class lacks");
        }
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
