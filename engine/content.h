// Content loading: timelines, pictures and the list of sounds, and the factory
// that makes pieces of a class. What the game needs to know of the content at
// start-up comes from the indexes beside the files; a timeline or a picture is
// read when it is first needed, and checked as it is read.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
    // Lists the files under dir (pictures/*.svg, timelines/*.json,
    // sounds/*.ogg) and reads the two indexes (pictures/index.json,
    // timelines/index.json). A timeline the index does not list is read and
    // checked now; so is a picture.
    explicit Content(std::string dir);

    const std::string& dir() const { return dir_; }
    bool hasTimeline(const std::string& cls) const { return classes_.count(cls) != 0; }
    // The timeline of a class, read and checked on its first use; throws
    // ContentError naming the file and what is wrong with it. Main thread only.
    std::shared_ptr<const Timeline> timeline(const std::string& cls) const;
    // Throws ContentError when the content has no timeline of the class, without reading it.
    void requireTimeline(const std::string& cls) const;
    // Reads and checks every timeline now: the content's own check, for tests.
    void readAllTimelines() const;
    // Reads one timeline not read yet, if there is one (false when all are).
    // The game reads them one a frame once it runs, so that what they hold is
    // in memory from its first minute on, not gathered match after match.
    bool readNextTimeline() const;
    bool timelineRead(const std::string& cls) const {
        auto it = classes_.find(cls);
        return it != classes_.end() && it->second.timeline;
    }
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

    // Pictures in an order, each once.
    struct PictureList {
        std::vector<std::string> names;
        std::set<std::string> seen;
        void add(const std::string& pic) {
            if (seen.insert(pic).second) names.push_back(pic);
        }
    };
    // Adds every picture that the timeline of cls and the timelines of the
    // classes it shows can put on the screen, each class's right after what
    // shows it (a picture class adds its picture, a picture's name itself).
    // With frames from..to (from above 0), once cls's timeline is read, only
    // its spans reaching into them count, in the order the playhead reaches
    // them.
    void addPicturesShownBy(PictureList& list, const std::string& cls, int from = 0, int to = 0) const;
    std::vector<std::string> picturesShownBy(const std::string& cls) const;
    std::vector<std::string> pictureNames() const;

    // The picture a picture class shows ("Monster_5" shows "monster_5").
    std::string pictureOfClass(const std::string& cls) const;

private:
    // What is known of a timeline class before its file is read: the file,
    // its frame count and what its spans show (the pictures and the classes,
    // each once, in the order of the spans). From the index for the classes
    // it lists; from the timeline itself for those read at start-up.
    struct ClassEntry {
        std::string file;
        int frames = 1;
        std::vector<std::string> pictures, classes;
        std::shared_ptr<Timeline> timeline;  // once read
    };
    static ClassEntry entryOf(std::shared_ptr<Timeline> tl, std::string file);
    // The files the index lists, which are read when first needed.
    std::set<std::string> loadTimelineIndex(const std::filesystem::path& dir);
    void loadPictures(const std::filesystem::path& dir);
    // The cross-checks of one timeline against the rest of the content.
    void checkSpans(const Timeline& tl, const std::string& file) const;
    ClassEntry& entry(const std::string& cls) const;

    std::string dir_;
    mutable std::map<std::string, ClassEntry> classes_;
    mutable std::string nextUnread_;  // where readNextTimeline looks from
    mutable bool allRead_ = false;
    std::map<std::string, std::unique_ptr<SvgPicture>> pictures_;
    std::map<std::string, std::string> sounds_;  // name -> path
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::vector<ClassHook>> hooks_;
};

}  // namespace eng
