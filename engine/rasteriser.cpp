#include "engine/rasteriser.h"

#include <algorithm>

#include "engine/content.h"

namespace eng {

namespace {

// A see-through picture is looked at in bands of this many rows: where a band
// holds ink only at its ends (a frame, a ring), the clear gap is not drawn.
// Gaps narrower than a band are not worth a copy of their own.
constexpr int kInkBand = 32;
// Drawn in parts only when they leave out at least this share of its pixels.
constexpr float kInkSaving = 0.25f;
constexpr size_t kMostInkParts = 48;

}  // namespace

RasterShape shapeOf(int w, int h, const std::vector<uint32_t>& px) {
    RasterShape r;
    r.ink = {0, 0, w, h};
    if (px.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return r;
    int run = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        bool solid = std::all_of(row, row + w, [](uint32_t c) { return (c >> 24) == 0xff; });
        run = solid ? run + 1 : 0;
        if (run > r.solidBottom - r.solidTop) {
            r.solidTop = y + 1 - run;
            r.solidBottom = y + 1;
        }
    }
    r.opaque = r.solidTop == 0 && r.solidBottom == h;
    if (r.opaque) return r;
    // Per band of rows: which columns hold ink, then the runs of them, joined
    // over gaps narrower than a band, each trimmed to its inked rows.
    std::vector<char> col(static_cast<size_t>(w));
    long inked = 0;
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int top = 0; top < h; top += kInkBand) {
        int bottom = std::min(h, top + kInkBand);
        std::fill(col.begin(), col.end(), 0);
        for (int y = top; y < bottom; ++y) {
            const uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (int x = 0; x < w; ++x) col[static_cast<size_t>(x)] |= (row[x] >> 24) != 0;
        }
        int x = 0;
        while (x < w) {
            while (x < w && !col[static_cast<size_t>(x)]) ++x;
            if (x == w) break;
            int start = x, end = x;
            for (int gap = 0; x < w && gap < kInkBand; ++x) {
                gap = col[static_cast<size_t>(x)] ? 0 : gap + 1;
                if (!gap) end = x + 1;
            }
            x = end;
            int ry0 = bottom, ry1 = top;
            for (int y = top; y < bottom; ++y) {
                const uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
                if (std::any_of(row + start, row + end, [](uint32_t c) { return (c >> 24) != 0; })) {
                    ry0 = std::min(ry0, y);
                    ry1 = y + 1;
                }
            }
            r.parts.push_back({start, ry0, end - start, ry1 - ry0});
            inked += static_cast<long>(end - start) * (ry1 - ry0);
            x0 = std::min(x0, start), x1 = std::max(x1, end);
            y0 = std::min(y0, ry0), y1 = std::max(y1, ry1);
        }
    }
    r.ink = x1 > x0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    // A picture with little clear space is one copy.
    if (r.parts.size() > kMostInkParts || float(inked) > (1 - kInkSaving) * float(w) * float(h)) r.parts.clear();
    r.parts.shrink_to_fit();
    return r;
}


Rasteriser::Rasteriser(const Content& content) : content_(content), thread_([this] { run(); }) {}

Rasteriser::~Rasteriser() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        jobs_.clear();
    }
    work_.notify_all();
    thread_.join();
}

void Rasteriser::request(const std::string& picture, int w, int h, bool soon) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (soon)
            jobs_.push_front({picture, w, h});
        else
            jobs_.push_back({picture, w, h});
    }
    work_.notify_one();
}

void Rasteriser::collect(std::vector<Done>& out) {
    std::lock_guard<std::mutex> lock(m_);
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

bool Rasteriser::cancel(const std::string& picture, int w, int h) {
    std::lock_guard<std::mutex> lock(m_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.picture == picture && j.w == w && j.h == h; });
    if (queued == jobs_.end()) return false;
    jobs_.erase(queued);
    return true;
}

void Rasteriser::wait(const std::string& picture, int w, int h) {
    auto same = [&](const std::string& p, int pw, int ph) { return p == picture && pw == w && ph == h; };
    std::unique_lock<std::mutex> lock(m_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return same(j.picture, j.w, j.h); });
    bool finished = std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return same(d.picture, d.w, d.h); });
    if (finished) return;
    if (!(busy_ && same(current_.picture, current_.w, current_.h))) {
        if (queued != jobs_.end()) jobs_.erase(queued);
        jobs_.push_front({picture, w, h});
        work_.notify_one();
    }
    finished_.wait(lock, [&] {
        return std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return same(d.picture, d.w, d.h); });
    });
}

void Rasteriser::run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        current_ = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Done d{current_.picture, current_.w, current_.h, {}, {}};
        try {
            d.pixels = content_.picture(current_.picture).rasterise(current_.w, current_.h);
            d.shape = shapeOf(current_.w, current_.h, d.pixels);
        } catch (const std::exception& e) {
            d.error = e.what();
        }
        lock.lock();
        busy_ = false;
        done_.push_back(std::move(d));
        finished_.notify_all();
    }
}

}  // namespace eng
