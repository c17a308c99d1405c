// Timeline data of one clip class: frames, named sections and content spans.
#pragma once

#include <string>
#include <vector>

#include "engine/piece.h"

namespace eng {

struct Keyframe {
    int frame = 1;
    float x = 0, y = 0, sx = 1, sy = 1, alpha = 1;
};

// A child piece that stands on frames [from, to] of the timeline.
struct Span {
    std::string name;
    std::string cls;      // a clip class or a picture class
    std::string picture;  // a plain picture (when no class is given)
    int from = 1, to = 1;
    int startFrame = 1;   // the frame a created clip starts on
    bool startStopped = false;
    std::vector<Keyframe> keys;  // at least one
    bool isText = false;
    TextStyle text;
    std::string initialText;
    bool hasHitArea = false;
    Rect hitArea;
    bool hasMask = false;
    Rect mask;
    bool empty = false;   // a piece with no artwork at all
    bool hittable = true; // false: taps pass through it
    bool animated() const { return keys.size() > 1; }
    Keyframe at(int frame) const;
};

struct Section {
    std::string name;
    int start = 1;   // overall frame of its first frame
    int frames = 1;
};

struct Timeline {
    std::string cls;
    int frames = 1;
    std::vector<Section> sections;
    std::vector<Span> spans;

    const Section* sectionAt(int frame) const;
    const Section* section(const std::string& name) const;
};

}  // namespace eng
