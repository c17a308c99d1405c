// SVG artwork, parsed once and rasterised at the sizes it is shown at. A
// picture whose size is known beforehand is parsed only when it is first
// rasterised, so that start-up reads no artwork the first screen does not show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SvgPicture {
public:
    // Throws ContentError naming the file when it is missing or broken.
    static std::unique_ptr<SvgPicture> load(const std::string& path);
    // A picture known by its size alone until it is first rasterised; then a
    // file that is broken or of another size throws ContentError naming it.
    static std::unique_ptr<SvgPicture> deferred(const std::string& path, float w, float h);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    float width() const { return w_; }
    float height() const { return h_; }
    // Straight-alpha ARGB pixels, w by h, row after row; empty when the raster
    // cannot be made (a side of 0 or above maxRaster, or no memory for it).
    std::vector<uint32_t> rasterise(int w, int h) const;
    static constexpr int maxRaster = 8192;

private:
    SvgPicture() = default;
    void parse() const;
    // Notes it as rasterised last, and lets go of the parsed pictures
    // rasterised longest ago.
    void keepParsed() const;
    std::string path_;
    mutable void* handle_ = nullptr;
    float w_ = 0, h_ = 0;
};

}  // namespace eng
