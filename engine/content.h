// Content loading: timelines, pictures and the list of sounds, all read and
// checked once at start-up, and the factory that makes pieces of a class.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/content_error.h"
#include "engine/svg.h"
#include "engine/timeline.h"

namespace eng {

class Content {
public:
    // Reads every file under dir (pictures/*.svg, timelines/*.json, sounds/*.ogg).
    explicit Content(std::string dir);

    const std::string& dir() const { return dir_; }
    bool hasTimeline(const std::string& cls) const { return timelines_.count(cls) != 0; }
    std::shared_ptr<const Timeline> timeline(const std::string& cls) const;
    bool hasPicture(const std::string& pic) const { return pictures_.count(pic) != 0; }
    const SvgPicture& picture(const std::string& pic) const;
    const std::map<std::string, std::string>& soundFiles() const { return sounds_; }
    // A text resource (texts/NAME.txt), if any.
    std::string text(const std::string& name) const;

    // The game attaches its scripts to every clip of a class when it is made.
    using ClassHook = std::function<void(Clip&)>;
    void onClass(const std::string& cls, ClassHook hook) { hooks_[cls].push_back(std::move(hook)); }

    // Makes a piece of a class (a clip class, or a picture) on its first frame,
    // named as given. A clip runs its first frame's script when it first comes
    // on the stage, after its name and parent are set.
    PiecePtr make(const std::string& cls, const std::string& name = {});
    // Makes a named clip with a timeline class, set up but not started; the
    // class hooks have run and see the name.
    std::shared_ptr<Clip> makeClip(const std::string& cls, const std::string& name = {});
    PiecePtr makeForSpan(const Span& span, int frame);

    // Checks that a timeline holds each named section with at least the frames
    // the game plays of it; throws ContentError naming the file otherwise.
    void requireSections(const std::string& cls, const std::vector<std::pair<std::string, int>>& needs) const;
    // The file a timeline class was read from.
    std::string fileOf(const std::string& cls) const;

    // Every picture that the timeline of cls and the timelines of the classes
    // it shows can put on the screen, the nearest first.
    std::vector<std::string> picturesShownBy(const std::string& cls) const;
    std::vector<std::string> pictureNames() const;

    // The picture a picture class shows ("Monster_5" shows "monster_5").
    std::string pictureOfClass(const std::string& cls) const;

private:
    void loadTimeline(const std::string& path);
    void loadPictures(const std::filesystem::path& dir);
    void check() const;

    std::string dir_;
    std::map<std::string, std::shared_ptr<Timeline>> timelines_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::unique_ptr<SvgPicture>> pictures_;
    std::map<std::string, std::string> sounds_;  // name -> path
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::vector<ClassHook>> hooks_;
};

}  // namespace eng
