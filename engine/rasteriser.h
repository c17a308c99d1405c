// Pictures rasterised on a thread of their own, so that making a large raster
// never holds up a frame. Once a Rasteriser exists, only its thread parses and
// rasterises pictures; the main thread only asks and collects.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct PixelRect { int x = 0, y = 0, w = 0, h = 0; };

// How a raster's pixels lie, for drawing it with as little blending as can be.
struct RasterShape {
    bool opaque = false;  // every pixel opaque: copied without blending
    // The longest run of rows whose every pixel is opaque (a rounded panel
    // has all but its corners' rows): copied without blending too.
    int solidTop = 0, solidBottom = 0;
    // Where its ink is: the box round every pixel not wholly clear, and
    // for a picture with wide clear spaces (a frame, a ring) the parts
    // that hold all its ink, drawn instead of the whole (none: the whole).
    PixelRect ink;
    std::vector<PixelRect> parts;
};
// Worked out on the thread that makes the raster: for a large one it takes
// longer than a frame may spend on it.
RasterShape shapeOf(int w, int h, const std::vector<uint32_t>& px);

class Content;

class Rasteriser {
public:
    explicit Rasteriser(const Content& content);
    ~Rasteriser();  // finishes the raster in hand, drops the rest
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    struct Done {
        std::string picture;
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;  // straight-alpha ARGB; empty if it could not be made
        std::string error;             // a broken picture: the ContentError's message
        RasterShape shape;
    };
    // Asks for a raster; soon ones go before those asked for ahead of need.
    void request(const std::string& picture, int w, int h, bool soon);
    // Moves the rasters finished since the last call into out.
    void collect(std::vector<Done>& out);
    // Takes back a raster asked for that is still waiting its turn; false
    // when it is being made or done already.
    bool cancel(const std::string& picture, int w, int h);
    // Waits until the raster asked for is finished, putting it first.
    void wait(const std::string& picture, int w, int h);

private:
    struct Job {
        std::string picture;
        int w, h;
    };
    void run();

    const Content& content_;
    std::mutex m_;
    std::condition_variable work_, finished_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    Job current_{};
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace eng
