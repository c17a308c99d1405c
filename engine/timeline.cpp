/*
 * Looks up what a timeline holds at a frame: a span's position, scale and alpha, mixed between its
 * keys, and the section that covers the frame.
 */
#include "engine/timeline.h"

namespace eng {

// Needs at least one key, and keys in rising frame order. Before the first and after the last, the
// nearest key holds.
Keyframe Span::at(int frame) const {
    if (keys.size() == 1 || frame <= keys.front().frame) return keys.front();
    if (frame >= keys.back().frame) return keys.back();
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        if (frame > b.frame) continue;
        const Keyframe& a = keys[i - 1];
        // With keys at frames 10 and 20, frame 15 gives t = 0.5, so an x going from 0 to 8 stands
        // at 4.
        float t = b.frame == a.frame ? 1.f : float(frame - a.frame) / float(b.frame - a.frame);
        auto mix = [t](float u, float v) { return u + (v - u) * t; };
        return {frame, mix(a.x, b.x), mix(a.y, b.y), mix(a.sx, b.sx), mix(a.sy, b.sy), mix(a.alpha, b.alpha)};
    }
    return keys.back();
}

const Section* Timeline::sectionAt(int frame) const {
    // The end is exclusive: a section with start 5 and 3 frames covers 5, 6 and 7.
    for (const auto& s : sections)
        if (frame >= s.start && frame < s.start + s.frames) return &s;
    return nullptr;
}

const Section* Timeline::section(const std::string& n) const {
    for (const auto& s : sections)
        if (s.name == n) return &s;
    return nullptr;
}

}  // namespace eng
