/*
 * Makes rasters on one worker thread and keeps packed copies of them within a byte budget. Callers
 * put jobs in a queue; run() takes them one at a time, unpacks a stored copy or else rasterises
 * the picture, measures its shape and packs it, then leaves the result in done_ until collect()
 * fetches it. The queue, the results, the job in hand and the packed store share one mutex, which
 * is let go during the slow work so that callers are held up only briefly.
 */
#include "engine/rasteriser.h"

#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/content.h"
#include "engine/runs.h"

namespace eng {

namespace {

// A see-through picture is looked at in bands of this many rows: where a band
// holds ink only at its ends (a frame, a ring), the clear gap is not drawn.
// Gaps narrower than a band are not worth a copy of their own.
constexpr int kInkBand = 32;
// Drawn in parts only when they leave out at least this share of its pixels.
constexpr float kInkSaving = 0.25f;
// With more parts than this the list is dropped and the picture is drawn whole.
constexpr size_t kMostInkParts = 48;

// The fastest packing: the pictures' flat colour shrinks well even so. No
// one raster takes more than this share of the pack budget.
constexpr int kPackLevel = 1;
// A divisor: with a budget of 64 MB, a raster that packs to more than 16 MB is not kept.
constexpr size_t kMostOfPackBudget = 4;

}  // namespace

// Finds the longest run of opaque rows first, and looks for ink only when the picture is not
// opaque throughout. Pixels that do not match w by h, such as none at all, give a shape that
// claims nothing: not opaque, ink everywhere, no parts.
RasterShape shapeOf(int w, int h, const std::vector<uint32_t>& px) {
    RasterShape r;
    r.ink = {0, 0, w, h};
    if (px.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return r;
    int run = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        bool solid = std::all_of(row, row + w, [](uint32_t c) { return (c >> 24) == 0xff; });
        run = solid ? run + 1 : 0;
        // Only a longer run replaces the one held, so the upper of two equal runs stays. With rows
        // 2 to 9 solid, y = 9 has run = 8 and gives solidTop = 2, solidBottom = 10: the bottom is
        // one past the last row.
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
            // Walks on until 32 clear columns in a row, while end stays just past the last inked
            // one. Ink in columns 0-9 and 30-39 makes one run, 0 to 40; ink in 0-9 and 50-59 makes
            // two.
            for (int gap = 0; x < w && gap < kInkBand; ++x) {
                gap = col[static_cast<size_t>(x)] ? 0 : gap + 1;
                if (!gap) end = x + 1;
            }
            x = end;
            // The run has ink in at least one row of the band, so these inverted bounds are sure
            // to be replaced.
            int ry0 = bottom, ry1 = top;
            for (int y = top; y < bottom; ++y) {
                const uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
                if (std::any_of(row + start, row + end, [](uint32_t c) { return (c >> 24) != 0; })) {
                    ry0 = std::min(ry0, y);
                    ry1 = y + 1;
                }
            }
            r.parts.push_back({start, ry0, end - start, ry1 - ry0});
            // Counts the area of the boxes, clear pixels inside them included, since that is what
            // drawing in parts would cost.
            inked += static_cast<long>(end - start) * (ry1 - ry0);
            x0 = std::min(x0, start), x1 = std::max(x1, end);
            y0 = std::min(y0, ry0), y1 = std::max(y1, ry1);
        }
    }
    // A wholly clear picture has no parts and gets an empty box.
    r.ink = x1 > x0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    // A picture with little clear space is one copy.
    if (r.parts.size() > kMostInkParts || float(inked) > (1 - kInkSaving) * float(w) * float(h)) r.parts.clear();
    r.parts.shrink_to_fit();
    return r;
}


// The thread starts inside the initialiser list, so thread_ must stay the last member: everything
// run() touches has to be built before it. The content is held by reference and must outlive this
// object.
Rasteriser::Rasteriser(const Content& content, size_t packBudget, bool runs)
    : packBudget_(packBudget), runs_(runs), content_(content), thread_([this] { run(); }) {}

Rasteriser::~Rasteriser() {
    {
        // The flag is set under the lock so that run() cannot miss it between testing its
        // condition and going to sleep. The join then keeps the members alive until the thread has
        // left.
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        jobs_.clear();
    }
    work_.notify_all();
    thread_.join();
}

// A soon request goes to the very front, ahead of earlier soon ones too. Nothing is merged: a
// raster asked for twice is handed back twice.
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

// Appends to what out already holds and does not wait for work in progress.
void Rasteriser::collect(std::vector<Done>& out) {
    std::lock_guard<std::mutex> lock(m_);
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void Rasteriser::waitIdle() {
    std::unique_lock<std::mutex> lock(m_);
    // An empty queue is not enough: the job in hand has already left it, and busy_ stands for that
    // one.
    finished_.wait(lock, [&] { return stop_ || (jobs_.empty() && !busy_); });
}

bool Rasteriser::cancel(const std::string& picture, int w, int h) {
    std::lock_guard<std::mutex> lock(m_);
    // Jobs that are only to be kept packed are passed over. Just the first match is removed, so a
    // second request for the same raster stays queued.
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.deliver && j.picture == picture && j.w == w && j.h == h; });
    if (queued == jobs_.end()) return false;
    jobs_.erase(queued);
    return true;
}

// Returns at once if the result is already in done_, waits if it is being made for delivery, and
// otherwise moves it to the front of the queue. The result is left in done_, so collect() must
// still be called to get it.
void Rasteriser::wait(const std::string& picture, int w, int h) {
    auto same = [&](const std::string& p, int pw, int ph) { return p == picture && pw == w && ph == h; };
    std::unique_lock<std::mutex> lock(m_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.deliver && same(j.picture, j.w, j.h); });
    bool finished = std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return same(d.picture, d.w, d.h); });
    if (finished) return;
    // One being made only to be kept packed hands nothing back: the raster
    // is asked for once more, and comes unpacked right after.
    if (!(busy_ && current_.deliver && same(current_.picture, current_.w, current_.h))) {
        if (queued != jobs_.end()) jobs_.erase(queued);
        jobs_.push_front({picture, w, h});
        work_.notify_one();
    }
    finished_.wait(lock, [&] {
        return std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return same(d.picture, d.w, d.h); });
    });
}

void Rasteriser::keepPacked(const std::vector<Size>& pictures) {
    if (!packBudget_) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        // What is left of the former list goes, but requests to be delivered stay, and a job
        // already in hand is finished.
        jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.deliver; }), jobs_.end());
        for (const Size& s : pictures) jobs_.push_back({s.picture, s.w, s.h, false});
    }
    work_.notify_one();
}

std::shared_ptr<const Rasteriser::PackedRaster> Rasteriser::packed(const std::string& picture, int w, int h) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = packed_.find(Key{picture, w, h});
    if (it == packed_.end()) return nullptr;
    // Asking counts as a use and moves the raster to the end of the order in which pack() drops
    // them. The counter serves as the clock.
    it->second.used = ++uses_;
    return it->second.raster;
}

std::shared_ptr<const Rasteriser::PackedRaster> Rasteriser::packedNear(const std::string& picture, int w, int h) {
    std::lock_guard<std::mutex> lock(m_);
    Held* best = nullptr;
    // Compares areas by ratio, so that double and half are equally far off. For 100 by 100, a 200
    // by 100 raster is 0.69 away and a 50 by 50 one 1.39, so the larger is taken. Proportions play
    // no part.
    auto off = [&](const Held& e) { return std::abs(std::log(float(e.raster->w) * float(e.raster->h) / (float(w) * float(h)))); };
    // Keys sort by name, then width and height, so a picture's sizes lie side by side, starting
    // from this bound.
    for (auto it = packed_.lower_bound(Key{picture, 0, 0}); it != packed_.end() && std::get<0>(it->first) == picture; ++it) {
        Held& e = it->second;
        if ((e.raster->w != w || e.raster->h != h) && (!best || off(e) < off(*best))) best = &e;
    }
    if (!best) return nullptr;
    best->used = ++uses_;
    return best->raster;
}

namespace {
// Anything but the exact byte count is a failure. Without a context, zstd makes one for the call;
// the worker passes its own to spare that.
bool unpackBytes(const std::vector<uint8_t>& packed, void* into, size_t bytes, ZSTD_DCtx* dctx) {
    size_t got = dctx ? ZSTD_decompressDCtx(dctx, into, bytes, packed.data(), packed.size()) : ZSTD_decompress(into, bytes, packed.data(), packed.size());
    return !ZSTD_isError(got) && got == bytes;
}
}  // namespace

bool Rasteriser::unpackInto(const PackedRaster& p, void* pixels, int pitch, ZSTD_DCtx_s* dctx) {
    size_t row = static_cast<size_t>(p.w) * 4, bytes = row * static_cast<size_t>(p.h);
    if (p.runWords) {
        std::vector<uint32_t> words;
        if (!unpackRuns(p, words, dctx)) return false;
        // decodeRuns counts its pitch in whole pixels, so rows that are not a multiple of 4 bytes
        // apart go through a buffer.
        if (pitch % 4 == 0) {
            decodeRuns(words.data(), p.w, p.h, static_cast<uint32_t*>(pixels), pitch / 4);
            return true;
        }
        std::vector<uint32_t> whole(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
        decodeRuns(words.data(), p.w, p.h, whole.data(), p.w);
        for (int y = 0; y < p.h; ++y) std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, whole.data() + static_cast<size_t>(y) * static_cast<size_t>(p.w), row);
        return true;
    }
    if (static_cast<size_t>(pitch) == row) return unpackBytes(p.bytes, pixels, bytes, dctx);
    // Rows with padding are unpacked tight first, then copied one by one: at w = 5, 20 bytes go to
    // every pitch-th byte. The inner call has pitch equal to row, so it goes no deeper.
    std::vector<uint8_t> whole(bytes);
    if (!unpackInto(p, whole.data(), static_cast<int>(row), dctx)) return false;
    for (int y = 0; y < p.h; ++y) std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, whole.data() + static_cast<size_t>(y) * row, row);
    return true;
}

// Accepts either packed form. It calls unpackInto only for pixels, and unpackInto calls back only
// for runs, so the two cannot loop.
bool Rasteriser::unpackRuns(const PackedRaster& p, std::vector<uint32_t>& runs, ZSTD_DCtx_s* dctx) {
    if (!p.runWords) {
        std::vector<uint32_t> pixels(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
        if (!unpackInto(p, pixels.data(), p.w * 4, dctx)) return false;
        runs = encodeRuns(p.w, p.h, pixels.data());
        return true;
    }
    runs.resize(p.runWords);
    // The words are checked against the size before use, because decodeRuns is given a bare
    // pointer without a length.
    if (unpackBytes(p.bytes, runs.data(), p.runWords * 4, dctx) && validRuns(runs, p.w, p.h)) return true;
    runs.clear();
    return false;
}

// False sends run() on to make the raster from its picture. For a job that is only to be kept,
// being in the store is enough, and the lookup has already renewed its place there.
bool Rasteriser::unpack(const Job& job, Done& d, ZSTD_DCtx_s* dctx) {
    std::shared_ptr<const PackedRaster> p = packed(job.picture, job.w, job.h);
    if (!p) return false;
    if (!job.deliver) return true;
    bool ok = false;
    if (runs_) {
        ok = unpackRuns(*p, d.runs, dctx);
    } else {
        d.pixels.resize(static_cast<size_t>(job.w) * static_cast<size_t>(job.h));
        ok = unpackInto(*p, d.pixels.data(), job.w * 4, dctx);
        // Should making the raster then fail as well, the pixels must be empty, which is how Done
        // marks one that could not be made.
        if (!ok) d.pixels.clear();
    }
    if (ok) d.shape = p->shape;
    return ok;
}

// Compresses without the lock, as only the worker uses the scratch buffer, and takes the lock just
// to store the result. A raster that fails to pack or is too large is simply not kept.
void Rasteriser::pack(const Job& job, const std::vector<uint32_t>& words, const RasterShape& shape, ZSTD_CCtx_s* cctx, bool runs) {
    size_t bytes = words.size() * 4;
    if (!cctx || bytes == 0) return;
    size_t room = ZSTD_compressBound(bytes);
    if (scratchSize_ < room) {
        scratchSize_ = room;
        scratch_.reset(new uint8_t[scratchSize_]);
    }
    size_t n = ZSTD_compressCCtx(cctx, scratch_.get(), room, words.data(), bytes, kPackLevel);
    if (ZSTD_isError(n) || n > packBudget_ / kMostOfPackBudget) return;
    auto made = std::make_shared<PackedRaster>();
    made->w = job.w;
    made->h = job.h;
    made->bytes.assign(scratch_.get(), scratch_.get() + n);
    made->shape = shape;
    made->runWords = runs ? words.size() : 0;
    std::lock_guard<std::mutex> lock(m_);
    Held& e = packed_[Key{job.picture, job.w, job.h}];
    // Replacing a raster of the same key: its bytes leave the total before the new ones are added.
    if (e.raster) packedBytes_ -= e.raster->bytes.size();
    e.raster = std::move(made);
    e.used = ++uses_;
    packedBytes_ += n;
    // Past the budget, those asked for least recently go.
    while (packedBytes_ > packBudget_) {
        // The raster just stored has the highest count and at most a quarter of the budget, so
        // older ones go first and it is never dropped here.
        auto oldest = packed_.begin();
        for (auto it = packed_.begin(); it != packed_.end(); ++it)
            if (it->second.used < oldest->second.used) oldest = it;
        packedBytes_ -= oldest->second.raster->bytes.size();
        packed_.erase(oldest);
    }
    packedCount_ = packed_.size();
}

void Rasteriser::run() {
    std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> cctx(packBudget_ ? ZSTD_createCCtx() : nullptr, ZSTD_freeCCtx);
    std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> dctx(packBudget_ ? ZSTD_createDCtx() : nullptr, ZSTD_freeDCtx);
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        // Tested before a job is taken, so a stop leaves the queue undone.
        if (stop_) return;
        // Set under the lock together with busy_, so that wait() can tell which raster is being
        // made once it has left the queue.
        current_ = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Done d;
        d.picture = current_.picture;
        d.w = current_.w;
        d.h = current_.h;
        if (!dctx || !unpack(current_, d, dctx.get())) {
            try {
                d.pixels = content_.picture(current_.picture).rasterise(current_.w, current_.h);
                ++made_;
                d.shape = shapeOf(current_.w, current_.h, d.pixels);
                if (runs_ && !d.pixels.empty()) {
                    d.runs = encodeRuns(current_.w, current_.h, d.pixels.data());
                    // Swapping with an empty vector frees the memory, which clear() would keep:
                    // about 8 MB for 1080 by 1920.
                    std::vector<uint32_t>().swap(d.pixels);
                }
                if (cctx) pack(current_, runs_ ? d.runs : d.pixels, d.shape, cctx.get(), runs_);
            } catch (const std::exception& e) {
                // A broken picture is reported when it is asked for itself.
                d.error = e.what();
            }
        }
        if (!current_.deliver) d = Done{};  // freed before the lock is taken
        lock.lock();
        // Done under the same lock as handing over the result, so a waiter never finds the thread
        // idle with the result still missing.
        busy_ = false;
        if (current_.deliver) done_.push_back(std::move(d));
        // Wakes every waiter, since wait() and waitIdle() share this condition and each tests for
        // its own case.
        finished_.notify_all();
    }
}

}  // namespace eng
