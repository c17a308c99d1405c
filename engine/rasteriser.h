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
    };
    // Asks for a raster; soon ones go before those asked for ahead of need.
    void request(const std::string& picture, int w, int h, bool soon);
    // Moves the rasters finished since the last call into out.
    void collect(std::vector<Done>& out);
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
