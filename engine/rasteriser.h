// Pictures rasterised on a thread of their own, so that making a large raster
// never holds up a frame. Once a Rasteriser exists, only its thread parses and
// rasterises pictures; the main thread only asks and collects.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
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

}  // namespace eng

struct ZSTD_CCtx_s;
struct ZSTD_DCtx_s;

namespace eng {

class Rasteriser {
public:
    // With a pack budget, the thread keeps what it has made packed (the game's
    // pictures are mostly flat colour and shrink tens of times), up to that
    // many packed bytes, those asked for least recently going first: a raster
    // asked for again is unpacked in a few milliseconds instead of being made
    // anew in tens or hundreds.
    // With runs, it hands back and packs each raster as runs along its rows
    // (see runs.h) instead of as pixels.
    explicit Rasteriser(const Content& content, size_t packBudget = 0, bool runs = false);
    ~Rasteriser();  // finishes the raster in hand, drops the rest
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    struct Done {
        std::string picture;
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;  // straight-alpha ARGB; empty if it could not be made
        std::vector<uint32_t> runs;    // the same as runs, in place of the pixels, when asked for so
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
    // Asks for rasters to be made and kept packed only, after every raster
    // asked for, in the order given; nothing is handed back for them. A new
    // list takes the place of what is left of the one before.
    struct Size {
        std::string picture;
        int w = 0, h = 0;
    };
    void keepPacked(const std::vector<Size>& pictures);
    // Waits until the thread has nothing left to do, what it makes only to
    // keep packed included.
    void waitIdle();
    // Bytes held packed, and the rasters they hold.
    size_t packedBytes() const { return packedBytes_.load(); }
    size_t packedCount() const { return packedCount_.load(); }
    bool packs() const { return packBudget_ > 0; }
    bool makesRuns() const { return runs_; }
    // Rasters the thread has made from their pictures (not unpacked).
    size_t made() const { return made_.load(); }
    // A raster held packed, at its size, with its shape.
    struct PackedRaster {
        int w = 0, h = 0;
        std::vector<uint8_t> bytes;
        RasterShape shape;
        size_t runWords = 0;  // packed as that many words of runs; 0: as pixels
    };
    // The raster held packed at that size; null when none is. It stays
    // whole while held, whatever the thread drops meanwhile.
    std::shared_ptr<const PackedRaster> packed(const std::string& picture, int w, int h);
    // The size held packed nearest to w by h, other than that size itself.
    std::shared_ptr<const PackedRaster> packedNear(const std::string& picture, int w, int h);
    // Unpacks into w by h pixels, rows pitch bytes apart; false when the
    // packed bytes are not such a raster.
    static bool unpackInto(const PackedRaster& p, void* pixels, int pitch, ZSTD_DCtx_s* dctx = nullptr);
    // Unpacks as runs; false when the packed bytes are not such a raster.
    static bool unpackRuns(const PackedRaster& p, std::vector<uint32_t>& runs, ZSTD_DCtx_s* dctx = nullptr);

private:
    struct Job {
        std::string picture;
        int w, h;
        bool deliver = true;  // false: only to be kept packed
    };
    void run();
    // The packed store, guarded by m_; each with the last time it was asked for.
    struct Held {
        std::shared_ptr<const PackedRaster> raster;
        uint64_t used = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, Held> packed_;
    uint64_t uses_ = 0;
    size_t packBudget_ = 0;
    std::atomic<size_t> packedBytes_{0}, packedCount_{0}, made_{0};
    // Packing's output, as large as the largest raster may pack to: left
    // unfilled, so that only what packing writes takes memory.
    std::unique_ptr<uint8_t[]> scratch_;
    size_t scratchSize_ = 0;
    bool unpack(const Job& job, Done& d, ZSTD_DCtx_s* dctx);
    void pack(const Job& job, const std::vector<uint32_t>& words, const RasterShape& shape, ZSTD_CCtx_s* cctx, bool runs);
    bool runs_ = false;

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
