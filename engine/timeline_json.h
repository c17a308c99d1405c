// Reading one timeline file: every field is checked when the content loads, so
// that a broken timeline stops start-up naming what is wrong, never a frame
// drawn or played later.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/timeline.h"

namespace eng {

// The limits of sane content for a stage of 1080 by 1920 units.
namespace limits {
constexpr int maxFrames = 100000;        // about an hour at 30 frames a second
constexpr float maxPicture = 8192;       // a picture's width or height, in stage units
constexpr float maxTextSize = 1000;      // a glyph's height, in stage units
constexpr float maxTextBox = 8192;       // a text box's width or height
constexpr float maxCoordinate = 1e6f;    // any position, scale or alpha in a keyframe
}  // namespace limits

// Throws std::runtime_error saying what is wrong (the caller names the file).
std::shared_ptr<Timeline> parseTimeline(const nlohmann::json& j);

// "#RRGGBB" or "#RRGGBBAA" as 0xRRGGBBAA; throws std::runtime_error otherwise.
unsigned parseColor(const std::string& s);

}  // namespace eng
