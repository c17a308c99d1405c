#include "engine/render.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/blend.h"
#include "engine/content.h"
#include "engine/fingerprint.h"
#include "engine/runs.h"
#include "engine/stage.h"
#include "engine/text.h"

namespace eng {

Letterbox letterboxFor(int outW, int outH) {
    Letterbox lb;
    lb.scale = std::min(outW / Stage::Width, outH / Stage::Height);
    lb.offX = (outW - Stage::Width * lb.scale) / 2;
    lb.offY = (outH - Stage::Height * lb.scale) / 2;
    return lb;
}

namespace {

// A text drawn taller than this many pixels would be larger than any screen.
constexpr int kMaxTextPixels = 2048;

// The most pixels one picture's raster may hold (64 MB).
constexpr float kMaxRasterPixels = 16.f * 1024 * 1024;

// Text lines kept rendered at most.
constexpr size_t kMaxTexts = 512;

// Milliseconds of a frame that may go to taking in finished rasters.
constexpr double kUploadMsPerFrame = 4;
// Rasters of more pixels than this share of the output's have their texture
// made a frame before it is filled.
constexpr float kSplitUploadScreens = 0.5f;

// Fewer opaque rows than this are not worth a copy of their own.
constexpr int kSolidRows = 16;
// Scaled copies' pixels kept from one frame to the next, at most.
constexpr size_t kKeptScaledPixels = 512 * 512;

// Sizes of one picture rasterised exactly before it counts as one whose scale
// animates.
constexpr size_t kExactSizes = 6;

// Frames after its last drawing that a raster counts as stale: a picture
// wanted ahead may take its place in the budget.
constexpr uint64_t kStaleFrames = 20;

// Outputs' worth of pixels asked for ahead at one time.
constexpr size_t kAheadScreens = 1;

// Frames a piece keeps its look before it is drawn into the still layer: an
// animation that pauses for less stays live, so the layer is not redrawn for it.
constexpr int kStillFrames = 15;
// A picture faded to less than this alpha adds so little to a frame that the
// frame is not held up for it while its raster is being made.
constexpr float kFaint = 0.15f;
// A picture still transparent and larger than this many pixels is asked for
// at a fraction of its size too, made in a few milliseconds where its own
// raster may take a hundred.
constexpr long kStandInAbove = 512 * 512;
constexpr int kStandInDivisor = 4;

// A piece whose look breaks the still layer waits twice as long before that
// look goes into the layer again, up to this many frames: a piece that rests
// and moves by turns does not have the layer drawn anew at every rest.
constexpr int kLongestWait = kStillFrames << 5;

// The raster scale for a shown scale: powers of two, so that an animation that
// grows or shrinks a picture reuses a few rasters instead of making new ones.
float bucket(float s) {
    if (s <= 0) return 0;
    float b = std::pow(2.f, std::ceil(std::log2(s)));
    return std::clamp(b, 1.f / 16, 4.f);
}

// The output pixels that a rectangle in stage units covers. Both edges are
// rounded, so that two masks that meet leave neither a gap nor an overlap.
PixelRect pixelRect(const Letterbox& lb, float x0, float y0, float x1, float y1) {
    auto px = [&](float v, float off) { return static_cast<int>(std::lround(std::clamp(off + v * lb.scale, -1e7f, 1e7f))); };
    int ax = px(std::min(x0, x1), lb.offX), bx = px(std::max(x0, x1), lb.offX);
    int ay = px(std::min(y0, y1), lb.offY), by = px(std::max(y0, y1), lb.offY);
    return {ax, ay, bx - ax, by - ay};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A row of straight-alpha pixels faded: each alpha times fade over 255, as
// SDL's own blending takes it (exact for every product of two bytes).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void fadeRow(const uint32_t* in, uint32_t* out, int n, uint32_t fade) {
    for (int x = 0; x < n; ++x) {
        uint32_t a = (in[x] >> 24) * fade;
        out[x] = (in[x] & 0xffffffu) | ((a + 1 + (a >> 8)) >> 8) << 24;
    }
}

// A texture of w by h pixels filled from runs.
void fillFromRuns(SDL_Texture* t, const std::vector<uint32_t>& runs, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    decodeRuns(runs.data(), w, h, px.data(), w);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r, const Content& content) : r_(r), content_(content) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("text rendering cannot start: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && !std::strcmp(info.name, "software");
    shortcuts_ = software_;
}

Renderer::~Renderer() {
    thread_.reset();  // no raster is being made past this point
    if (madeTexture_) SDL_DestroyTexture(madeTexture_);
    for (auto& [k, rs] : pictures_)
        for (Raster& r : rs.sizes)
            if (r.texture) SDL_DestroyTexture(r.texture);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (layer_) SDL_DestroyTexture(layer_);
    if (fade_) SDL_DestroyTexture(fade_);
}

size_t Renderer::cached() const {
    size_t n = texts_.size();
    for (const auto& [k, rs] : pictures_) n += rs.sizes.size();
    return n;
}

size_t Renderer::heldBytes() const {
    size_t n = rasterBytes_ + (unscaled_.capacity() + scaled_.capacity()) * 4;
    n += static_cast<size_t>(layerW_) * static_cast<size_t>(layerH_) * 4 * (layer_ != nullptr);
    n += static_cast<size_t>(fadeW_) * static_cast<size_t>(fadeH_) * 4 * (fade_ != nullptr);
    return n + textBytes_ - textRunPixelBytes_ + textRunBytes_;
}

size_t Renderer::outputBytes() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return static_cast<size_t>(std::max(w, 1)) * static_cast<size_t>(std::max(h, 1)) * 4;
}

int Renderer::budgetScreens() const { return shortcuts_ ? kRunsBudgetScreens : thread_ && thread_->packs() ? kPackedBudgetScreens : kBudgetScreens; }

size_t Renderer::rasterBudget() const { return budget_ ? budget_ : static_cast<size_t>(budgetScreens()) * outputBytes(); }

bool Renderer::makeRoom(size_t need, uint64_t before, size_t keep) {
    size_t budget = rasterBudget();
    while (rasterBytes_ + need > budget) {
        Rasters* from = nullptr;
        size_t at = 0;
        for (auto& [pic, rs] : pictures_) {
            if (rs.rank < keep || (from && rs.rank < from->rank)) continue;
            for (size_t i = 0; i < rs.sizes.size(); ++i) {
                const Raster& r = rs.sizes[i];
                if (!r.held() || r.used >= before) continue;
                if (!from || rs.rank > from->rank || r.used < from->sizes[at].used) from = &rs, at = i;
            }
        }
        if (!from) return false;
        dropRaster(*from, at);
    }
    return true;
}

SDL_Texture* Renderer::release(Rasters& rs, size_t at) {
    rasterBytes_ -= rs.sizes[at].bytes();
    SDL_Texture* t = rs.sizes[at].texture;
    rs.sizes.erase(rs.sizes.begin() + static_cast<std::ptrdiff_t>(at));
    return t;
}

size_t Renderer::expectedBytes(int w, int h) const {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4 / (shortcuts_ ? kRunsShrink : 1);
}

bool Renderer::large(int w, int h) const { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4 >= outputBytes() / kLargeScreenShare; }

void Renderer::dropRaster(Rasters& rs, size_t at) {
    if (SDL_Texture* t = release(rs, at)) SDL_DestroyTexture(t);
}

Letterbox Renderer::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return letterboxFor(w, h);
}

void Renderer::drawBackdrop(const Letterbox& lb) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    if (SDL_Surface* out = directOutput()) {
        // Row by row: each pixel is written once, the bars' and the stage's.
        setClip(pixelRect(lb, 0, 0, Stage::Width, Stage::Height));
        SDL_RenderSetClipRect(r_, nullptr);
        PixelRect shown = intersect(clip_, {0, 0, out->w, out->h});
        Uint32 colour = SDL_MapRGBA(out->format, 24, 20, 36, 255), black = SDL_MapRGBA(out->format, 0, 0, 0, 255);
        if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
        for (int y = 0; y < out->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch);
            bool across = y >= shown.y && y < shown.y + shown.h && shown.w > 0;
            int x0 = across ? shown.x : out->w, x1 = across ? shown.x + shown.w : out->w;
            fillRow(row, x0, black);
            fillRow(row + x0, x1 - x0, colour);
            fillRow(row + x1, out->w - x1, black);
        }
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
        return;
    }
    // The stage's own colour everywhere, then black bars beside or above and
    // below it: one pass over the output, and nothing blended.
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 24, 20, 36, 255);
    SDL_RenderClear(r_);
    setClip(pixelRect(lb, 0, 0, Stage::Width, Stage::Height));
    SDL_Rect bars[4] = {{0, 0, ow, clip_.y},
                        {0, clip_.y + clip_.h, ow, oh - clip_.y - clip_.h},
                        {0, clip_.y, clip_.x, clip_.h},
                        {clip_.x + clip_.w, clip_.y, ow - clip_.x - clip_.w, clip_.h}};
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(r_, &b);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Renderer::drawStage(Stage& stage, const Letterbox& lb) {
    next_ = 0;
    setClip(pixelRect(lb, 0, 0, Stage::Width, Stage::Height));
    for (auto& c : stage.root().children()) drawPiece(*c, 0, 0, 1, 1, 1, lb);
}

void Renderer::keepStillLayer(bool on) { keepLayer_ = on; }

void Renderer::draw(Stage& stage) {
    provisional_ = false;
    collectRasters(kUploadMsPerFrame);
    if (foreseeDue_) askForeseen();
    askAhead();
    drawFrame(stage);
    // What this frame drew stays; past the budget, the farthest ahead and the
    // longest undrawn go.
    makeRoom(0, frame_);
    dropTexts();
    // Kept for the next frame's copies as large (a card zooming in), or for
    // small ones (a monster breathing); past them, given back.
    for (auto [v, use] : {std::pair{&unscaled_, &unscaledUse_}, std::pair{&scaled_, &scaledUse_}}) {
        if (v->capacity() > std::max(*use, kKeptScaledPixels)) std::vector<uint32_t>().swap(*v);
        *use = 0;
    }
    if (unscaled_.empty()) unscaledId_ = 0;
    ++frame_;
}

void Renderer::dropTexts() {
    size_t budget = outputBytes();
    while (texts_.size() > kMaxTexts || textBytes_ > budget) {
        auto oldest = texts_.end();
        for (auto it = texts_.begin(); it != texts_.end(); ++it)
            if (it->second.used < frame_ && (oldest == texts_.end() || it->second.used < oldest->second.used)) oldest = it;
        if (oldest == texts_.end()) return;
        TextLine& t = oldest->second;
        textBytes_ -= t.bytes();
        if (!t.runs.empty()) {
            textRunBytes_ -= t.runs.size() * 4;
            textRunPixelBytes_ -= t.bytes();
        }
        if (t.texture) SDL_DestroyTexture(t.texture);
        texts_.erase(oldest);
    }
}

void Renderer::drawFrame(Stage& stage) {
    Letterbox lb = letterbox();
    walk_ = Walk::All;
    if (!keepLayer_ || !SDL_RenderTargetSupported(r_)) {
        drawBackdrop(lb);
        drawStage(stage, lb);
        return;
    }
    looks_.clear();
    reach_.clear();
    walk_ = Walk::Measure;
    drawStage(stage, lb);
    size_t n = looks_.size();
    stillFor_.resize(n, 0);
    for (size_t i = 0; i < n; ++i)
        stillFor_[i] = i < lastLooks_.size() && lastLooks_[i] == looks_[i] ? std::min(stillFor_[i] + 1, kLongestWait) : 0;
    lastLooks_ = looks_;

    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    if (layer_ && (layerW_ != ow || layerH_ != oh)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
        layerGood_ = false;
    }
    bool use = layerGood_ && layerHolds();
    // A frame in which the layer stops holding is drawn whole: it is already
    // one that changed, and the layer is drawn anew in a later, quieter one.
    bool broke = layerGood_ && !use;
    bool onOutput = false;  // the layer was drawn onto the output in this frame
    if (broke) waitLonger();
    // Pieces that have come to rest since the layer was drawn go into it:
    // drawn once more now, they are not drawn again while they rest.
    if (use) {
        chooseLayer(choice_);
        for (size_t i = 0; use && i < n; ++i) use = !choice_[i] || inLayer_[i];
    }
    layerGood_ = use;
    if (!use && !broke) {
        chooseLayer(inLayer_);
        if (std::find(inLayer_.begin(), inLayer_.end(), 1) != inLayer_.end()) {
            layerTexture(ow, oh);
            SDL_Surface* out = layer_ ? directOutput() : nullptr;
            if (out) {
                // Drawn straight onto the output by the game's own loops and
                // kept from there: the pixels the pieces drawn live get too,
                // and no copy of the layer onto the output in this frame.
                walk_ = Walk::Layer;
                try {
                    drawBackdrop(lb);
                    drawStage(stage, lb);
                } catch (...) {
                    walk_ = Walk::All;
                    throw;
                }
                out = directOutput();
                bool kept = out && (!SDL_MUSTLOCK(out) || SDL_LockSurface(out) == 0);
                if (kept) {
                    kept = SDL_UpdateTexture(layer_, nullptr, out->pixels, out->pitch) == 0;
                    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
                }
                ++layerRebuilds_;
                layerLooks_ = looks_;
                layerGood_ = kept && !provisional_;
                use = onOutput = true;
            } else if (layer_ && SDL_SetRenderTarget(r_, layer_) == 0) {
                walk_ = Walk::Layer;
                try {
                    drawBackdrop(lb);
                    drawStage(stage, lb);
                } catch (...) {
                    SDL_SetRenderTarget(r_, nullptr);
                    walk_ = Walk::All;
                    throw;
                }
                SDL_SetRenderTarget(r_, nullptr);
                ++layerRebuilds_;
                layerLooks_ = looks_;
                // A stand-in drawn into it is replaced as soon as the real raster is there.
                layerGood_ = !provisional_;
                use = true;
            }
        }
    }
    livePieces_ = livePixels_ = 0;
    for (size_t i = 0; i < n; ++i)
        if (reach_[i].w > 0 && !(use && inLayer_[i])) {
            ++livePieces_;
            livePixels_ += static_cast<size_t>(reach_[i].w) * static_cast<size_t>(reach_[i].h);
        }
    if (use) {
        if (!onOutput && !copyLayer()) {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r_, layer_, nullptr, nullptr);
        }
        walk_ = Walk::Live;
    } else {
        walk_ = Walk::All;
        drawBackdrop(lb);
    }
    drawStage(stage, lb);
    walk_ = Walk::All;
}

namespace {
bool overlap(const PixelRect& a, const PixelRect& b) {
    PixelRect i = intersect(a, b);
    return i.w > 0 && i.h > 0;
}
}  // namespace

template <typename F>
bool Renderer::eachBreak(F&& broken) {
    size_t n = looks_.size();
    if (layerLooks_.size() != n || inLayer_.size() != n) return false;
    live_.clear();
    for (size_t i = 0; i < n; ++i) {
        if (reach_[i].w <= 0) continue;
        if (!inLayer_[i]) {
            live_.push_back(reach_[i]);
            continue;
        }
        bool broke = looks_[i] != layerLooks_[i];
        for (size_t k = 0; !broke && k < live_.size(); ++k) broke = overlap(live_[k], reach_[i]);
        if (broke && !broken(i)) break;
    }
    return true;
}

void Renderer::layerTexture(int ow, int oh) {
    if (layer_ && (layerW_ != ow || layerH_ != oh)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
        layerGood_ = false;
    }
    if (!layer_) {
        layer_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
        layerW_ = ow;
        layerH_ = oh;
    }
}

bool Renderer::layerHolds() {
    // Every piece in it looks as it did, and nothing drawn live has come
    // below one of them where they meet.
    bool holds = true;
    bool current = eachBreak([&](size_t) {
        holds = false;
        return false;  // one is enough
    });
    return current && holds;
}

void Renderer::chooseLayer(std::vector<char>& in) {
    // A piece that has kept its look for a while goes in, unless something
    // drawn live lies below it where it draws: then it stays live too, so
    // that the order of drawing holds.
    size_t n = looks_.size();
    in.assign(n, 0);
    live_.clear();
    for (size_t i = 0; i < n; ++i) {
        if (reach_[i].w <= 0) continue;
        bool still = stillFor_[i] >= kStillFrames && stillFor_[i] >= waitFor(looks_[i]);
        for (size_t k = 0; still && k < live_.size(); ++k) still = !overlap(live_[k], reach_[i]);
        in[i] = still;
        if (!still) live_.push_back(reach_[i]);
    }
}

int Renderer::waitFor(uint64_t look) const {
    for (const Wait& w : waits_)
        if (w.look == look) return w.frames;
    return kStillFrames;
}

void Renderer::waitLonger() {
    // Each piece of the layer that changed, or that something live now lies
    // below, waits longer before its look goes in again.
    eachBreak([&](size_t i) {
        uint64_t look = layerLooks_[i];
        Wait* w = nullptr;
        for (Wait& e : waits_)
            if (e.look == look) w = &e;
        if (!w) {
            // The table is small and fixed: the oldest entry makes room.
            w = &waits_[nextWait_];
            nextWait_ = (nextWait_ + 1) % waits_.size();
            *w = {look, kStillFrames};
        }
        w->frames = std::min(w->frames * 2, kLongestWait);
        return true;
    });
}

template <typename F>
void Renderer::eachTextLine(const Piece& p, float wx, float wy, float wsx, float wsy, const Letterbox& lb, F&& line) {
    if (!p.isText() || p.text().empty()) return;
    const TextStyle& st = p.textStyle();
    int px = static_cast<int>(std::lround(std::min(st.size * std::abs(wsy) * lb.scale, 1e6f)));
    // Too small to read, or larger than any screen: nothing worth drawing.
    if (px < 4 || px > kMaxTextPixels) return;
    const TextLayout& lay = p.textLayout();
    Rect box = p.textBox();
    float bx = lb.offX + wx * lb.scale, by = lb.offY + wy * lb.scale;
    float bw = box.w * wsx * lb.scale, bh = box.h * wsy * lb.scale;
    float step = lay.lineHeight * wsy * lb.scale;
    float blockH = step * static_cast<float>(lay.lines.size());
    float top = st.valign < 0 ? by : st.valign > 0 ? by + bh - blockH : by + (bh - blockH) / 2;
    for (size_t k = 0; k < lay.lines.size(); ++k) {
        // A line wholly outside the clip (a page of the guide beside the
        // screen) is not even rendered. Before it is, only a bound of its
        // width is known: no glyph is wider than its size and a half.
        float most = 1.5f * static_cast<float>(px) * static_cast<float>(lay.lines[k].size());
        float lx = st.align < 0 ? bx : st.align > 0 ? bx + bw - most : bx + (bw - most) / 2;
        float ly = top + step * static_cast<float>(k);
        if (wsx > 0 && wsy > 0 && (lx + most < float(clip_.x) || lx > float(clip_.x + clip_.w) || ly + 2 * std::abs(step) < float(clip_.y) ||
            ly - std::abs(step) > float(clip_.y + clip_.h)))
            continue;
        const TextLine* t = textLine(lay.lines[k], px, st.color, st.bold);
        if (!t || !t->held()) continue;
        float tx = st.align < 0 ? bx : st.align > 0 ? bx + bw - t->w : bx + (bw - t->w) / 2;
        line(*t, tx, top + step * static_cast<float>(k) + (step - t->h) / 2, t->w, t->h);
    }
}

void Renderer::measure(const Piece& p, float wx, float wy, float wsx, float wsy, float a, const Letterbox& lb) {
    Fingerprint f;
    f.add(wx), f.add(wy), f.add(wsx), f.add(wsy), f.add(a);
    f.add(clip_.x), f.add(clip_.y), f.add(clip_.w), f.add(clip_.h);
    f.addOwnLook(p);
    const Raster* ras = nullptr;
    if (!p.picture().empty()) {
        Rect pr = p.pictureRect();
        float pw = std::abs(pr.w * wsx) * lb.scale, ph = std::abs(pr.h * wsy) * lb.scale;
        // Only looked up: measuring asks for no raster, nor draws a stand-in,
        // but for a picture drawn scaled that has come to rest at one size:
        // its own raster is asked for before the still layer is chosen, and
        // the piece's look changes when it arrives.
        ras = exactRaster(p.picture(), pw, ph);
        auto it = pictures_.find(p.picture());
        if (it != pictures_.end() && manySizes(it->second)) {
            if (!ras && restsAt(it->second, pw, ph, true)) {
                bool exact = true;
                pictureRaster(p.picture(), pw, ph, exact);
                ras = exactRaster(p.picture(), pw, ph);
            }
            f.add(ras != nullptr);
        }
    }
    looks_.push_back(f.h);
    // The pixels it may touch: its picture's and its text lines', with a
    // pixel or two to spare for rounding and smoothing.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    auto cover = [&](float ax, float ay, float bx, float by) {
        x0 = any ? std::min(x0, ax) : ax, y0 = any ? std::min(y0, ay) : ay;
        x1 = any ? std::max(x1, bx) : bx, y1 = any ? std::max(y1, by) : by;
        any = true;
    };
    if (!p.picture().empty()) {
        Rect pr = p.pictureRect();
        float px0 = wx + pr.x * wsx, py0 = wy + pr.y * wsy;
        PixelRect r = pixelRect(lb, px0, py0, px0 + pr.w * wsx, py0 + pr.h * wsy);
        // Copied pixel for pixel, a picture touches only where its ink is.
        if (ras && ras->held() && wsx > 0 && wsy > 0) {
            int dx = static_cast<int>(std::lround(lb.offX + px0 * lb.scale)), dy = static_cast<int>(std::lround(lb.offY + py0 * lb.scale));
            if (ras->ink.w > 0) cover(float(dx + ras->ink.x), float(dy + ras->ink.y), float(dx + ras->ink.x + ras->ink.w), float(dy + ras->ink.y + ras->ink.h));
        } else {
            cover(float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h));
        }
    }
    eachTextLine(p, wx, wy, wsx, wsy, lb, [&](const TextLine&, float x, float y, int w, int h) { cover(x, y, x + float(w), y + float(h)); });
    PixelRect reach;
    if (any) {
        int ax = static_cast<int>(std::floor(std::clamp(x0, -1e7f, 1e7f))), ay = static_cast<int>(std::floor(std::clamp(y0, -1e7f, 1e7f)));
        int bx = static_cast<int>(std::ceil(std::clamp(x1, -1e7f, 1e7f))), by = static_cast<int>(std::ceil(std::clamp(y1, -1e7f, 1e7f)));
        reach = intersect(clip_, {ax - 2, ay - 2, bx - ax + 4, by - ay + 4});
    }
    if (reach.h <= 0) reach.w = 0;
    reach_.push_back(reach);
}

void Renderer::drawPiece(const Piece& p, float ox, float oy, float sx, float sy, float alpha, const Letterbox& lb) {
    // Asking ahead, a piece still transparent counts: it is about to fade in.
    if (!p.visible() || (p.alpha() <= 0.001f && preparing_ != Prepare::Ask) || p.scaleX() == 0 || p.scaleY() == 0) return;
    float wx = ox + p.x() * sx, wy = oy + p.y() * sy;
    float wsx = sx * p.scaleX(), wsy = sy * p.scaleY();
    float a = alpha * std::min(1.f, p.alpha());
    // A mask narrows the clip for the piece and everything it holds; where
    // nothing of it is left, nothing of the piece is drawn.
    PixelRect outer = clip_;
    if (const Rect* m = p.mask()) {
        PixelRect inner = intersect(outer, pixelRect(lb, wx + m->x * wsx, wy + m->y * wsy, wx + (m->x + m->w) * wsx, wy + (m->y + m->h) * wsy));
        if (inner.w <= 0 || inner.h <= 0) return;
        setClip(inner);
    }
    size_t number = next_++;
    bool kept = number < inLayer_.size() && inLayer_[number];
    bool own = walk_ == Walk::All || (walk_ == Walk::Layer && kept) || (walk_ == Walk::Live && !kept);
    if (walk_ == Walk::Measure) measure(p, wx, wy, wsx, wsy, a, lb);
    // A picture wholly outside the clip (a page of the guide beside the
    // screen, a card scrolled out of its window) shows nothing: it is
    // neither drawn nor made, nor kept, until it comes into view.
    bool outside = false;
    if (!p.picture().empty() && preparing_ != Prepare::Ask) {
        Rect pr = p.pictureRect();
        float x0 = wx + pr.x * wsx, y0 = wy + pr.y * wsy, x1 = x0 + pr.w * wsx, y1 = y0 + pr.h * wsy;
        PixelRect at = pixelRect(lb, x0, y0, x1, y1);
        PixelRect seen = intersect(clip_, {at.x - 1, at.y - 1, at.w + 2, at.h + 2});
        outside = seen.w <= 0 || seen.h <= 0;
    }
    if (walk_ == Walk::Live && kept && !p.picture().empty() && !outside) {
        // Shown through the still layer: its raster counts as drawn, so that
        // the budget keeps it for when the layer is drawn anew.
        Rect pr = p.pictureRect();
        bool exact = true;
        pictureRaster(p.picture(), std::abs(pr.w * wsx) * lb.scale, std::abs(pr.h * wsy) * lb.scale, exact);
    }
    if (own && !p.picture().empty() && !outside) {
        Rect pr = p.pictureRect();
        float pw = std::abs(pr.w * wsx) * lb.scale, ph = std::abs(pr.h * wsy) * lb.scale;
        bool exact = true;
        const Raster* r = pictureRaster(p.picture(), pw, ph, exact, a < kFaint);
        float x0 = wx + pr.x * wsx, y0 = wy + pr.y * wsy;
        float x1 = x0 + pr.w * wsx, y1 = y0 + pr.h * wsy;
        float dx = lb.offX + std::min(x0, x1) * lb.scale, dy = lb.offY + std::min(y0, y1) * lb.scale;
        int flip = (wsx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (wsy < 0 ? SDL_FLIP_VERTICAL : 0);
        Uint8 alphaMod = static_cast<Uint8>(std::lround(a * 255));
        if (r && !r->texture && !r->runs.empty() && preparing_ == Prepare::None) {
            // Held as runs: drawn by the game's own loops, or else given a texture.
            SDL_Rect d{static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)), r->w, r->h};
            bool drawn = !flip && (exact ? r->ink.w <= 0 || runsCopy(r->runs, r->opaque, d, alphaMod) : scaledCopy(*r, dx, dy, pw, ph, alphaMod));
            r = drawn ? nullptr : withTexture(*r);
        }
        if (r && r->texture && preparing_ == Prepare::None) {
            // Opaque and not faded: nothing below shows through, so nothing is blended.
            SDL_SetTextureBlendMode(r->texture, r->opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(r->texture, alphaMod);
            if (exact && !flip) {
                // Whole pixels at the raster's own size: a copy, not a scaling.
                SDL_Rect d{static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)), r->w, r->h};
                int band = r->solidBottom - r->solidTop;
                if (r->ink.w <= 0) {
                    // Wholly clear: nothing to copy.
                } else if (r->opaque || alphaMod != 255 || band < kSolidRows) {
                    bool faded = shortcuts_ && !r->opaque && alphaMod != 255;
                    bool blended = !r->opaque || alphaMod != 255;
                    auto copy = [&](const SDL_Rect& from, const SDL_Rect& to) {
                        if (blended && blendedCopy(r->texture, from, to, alphaMod)) return;
                        if (!faded || !fadedCopy(r->texture, from, to, alphaMod)) SDL_RenderCopy(r_, r->texture, &from, &to);
                    };
                    if (r->parts.empty()) copy({0, 0, r->w, r->h}, d);
                    // Only the parts that hold ink: the clear ones would change nothing.
                    for (const PixelRect& k : r->parts) copy({k.x, k.y, k.w, k.h}, {d.x + k.x, d.y + k.y, k.w, k.h});
                } else {
                    // The opaque rows unblended, the rows above and below blended.
                    SDL_Rect parts[3] = {{0, 0, r->w, r->solidTop}, {0, r->solidTop, r->w, band}, {0, r->solidBottom, r->w, r->h - r->solidBottom}};
                    for (int k = 0; k < 3; ++k) {
                        if (parts[k].h <= 0) continue;
                        SDL_Rect to{d.x, d.y + parts[k].y, d.w, parts[k].h};
                        if (blendedCopy(r->texture, parts[k], to, alphaMod, k == 1)) continue;
                        SDL_SetTextureBlendMode(r->texture, k == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                        SDL_RenderCopy(r_, r->texture, &parts[k], &to);
                    }
                }
            } else if (!shortcuts_ || flip || (r->opaque && alphaMod == 255) || !scaledCopy(*r, dx, dy, pw, ph, alphaMod)) {
                SDL_FRect d{dx, dy, pw, ph};
                SDL_RenderCopyExF(r_, r->texture, nullptr, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
        }
    }
    if (own && preparing_ == Prepare::None) {
        Uint8 alphaMod = static_cast<Uint8>(std::lround(a * 255));
        eachTextLine(p, wx, wy, wsx, wsy, lb, [&](const TextLine& line, float x, float y, int w, int h) {
            // Placed as SDL's software renderer places it: cut to whole pixels.
            SDL_Rect to{static_cast<int>(x), static_cast<int>(y), w, h};
            if (!line.runs.empty() && runsCopy(line.runs, false, to, alphaMod)) return;
            SDL_Texture* t = line.runs.empty() ? line.texture : textLineTexture(line);
            if (!t) return;
            SDL_FRect d{x, y, float(w), float(h)};
            SDL_SetTextureAlphaMod(t, alphaMod);
            if (!shortcuts_ || !(blendedCopy(t, {0, 0, w, h}, to, alphaMod) || (alphaMod != 255 && fadedCopy(t, {0, 0, w, h}, to, alphaMod))))
                SDL_RenderCopyF(r_, t, nullptr, &d);
        });
    }
    for (auto& c : p.children()) drawPiece(*c, wx, wy, wsx, wsy, a, lb);
    if (p.mask()) setClip(outer);
}

void Renderer::setClip(const PixelRect& r) {
    clip_ = r;
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(r_, &sr);
}

uint32_t Renderer::pixelAt(float stageX, float stageY) {
    Letterbox lb = letterbox();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    int px = static_cast<int>(std::floor(lb.offX + stageX * lb.scale)), py = static_cast<int>(std::floor(lb.offY + stageY * lb.scale));
    if (px < 0 || py < 0 || px >= w || py >= h) return 0;
    uint32_t out = 0;
    SDL_Rect one{px, py, 1, 1};
    SDL_RenderSetClipRect(r_, nullptr);
    if (SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &out, 4) != 0) out = 0;
    return out;
}

const Renderer::Raster* Renderer::sized(const std::vector<Raster>& sizes, int w, int h) {
    for (const auto& r : sizes)
        if (r.w == w && r.h == h) return &r;
    return nullptr;
}

const Renderer::Raster* Renderer::exactRaster(const std::string& pic, float pixelW, float pixelH) const {
    int w = static_cast<int>(std::lround(std::min(pixelW, 1e6f))), h = static_cast<int>(std::lround(std::min(pixelH, 1e6f)));
    auto it = pictures_.find(pic);
    return it == pictures_.end() ? nullptr : sized(it->second.sizes, w, h);
}

const Renderer::Raster* Renderer::pictureRaster(const std::string& pic, float pixelW, float pixelH, bool& exact, bool faint) {
    const Raster* r = findRaster(pic, pixelW, pixelH, exact, faint);
    if (r) r->used = frame_;
    return r;
}

bool Renderer::manySizes(const Rasters& rs) { return rs.sizes.size() + rs.asked.size() >= kExactSizes; }

bool Renderer::restsAt(Rasters& rs, float pixelW, float pixelH, bool count) const {
    std::pair<int, int> size{static_cast<int>(std::lround(std::min(pixelW, 1e6f))), static_cast<int>(std::lround(std::min(pixelH, 1e6f)))};
    if (!count) return rs.lastFrame == frame_ && rs.lastSize == size && rs.sameFor >= kStillFrames;
    if (rs.lastFrame != frame_) {
        rs.sameFor = rs.lastFrame + 1 == frame_ && rs.lastSize == size ? rs.sameFor + 1 : 0;
        rs.lastFrame = frame_;
        rs.lastSize = size;
    }
    return rs.lastSize == size && rs.sameFor >= kStillFrames;
}

const Renderer::Raster* Renderer::findRaster(const std::string& pic, float pixelW, float pixelH, bool& exact, bool faint) {
    int w = static_cast<int>(std::lround(std::min(pixelW, 1e6f))), h = static_cast<int>(std::lround(std::min(pixelH, 1e6f)));
    if (w < 1 || h < 1) return nullptr;
    auto it = pictures_.find(pic);
    if (it == pictures_.end()) it = pictures_.emplace(pic, Rasters()).first;
    Rasters& rs = it->second;
    exact = true;
    if (const Raster* r = sized(rs.sizes, w, h)) return r;
    // A picture is rasterised at the size it is shown, so that it is copied
    // pixel for pixel. One that keeps changing size (its scale animates) would
    // be rasterised anew every frame: past a few sizes it is drawn scaled from
    // power-of-two rasters instead, which an animation shares, until it comes
    // to rest at one size.
    if (manySizes(rs) && !restsAt(rs, pixelW, pixelH, false)) {
        const SvgPicture& svg = content_.picture(pic);
        exact = false;
        w = static_cast<int>(std::lround(svg.width() * bucket(pixelW / svg.width())));
        h = static_cast<int>(std::lround(svg.height() * bucket(pixelH / svg.height())));
        if (const Raster* r = sized(rs.sizes, w, h)) return r;
    }
    // A picture shown larger than a raster may be is rasterised at the largest
    // size that is, and stretched: blurred rather than not drawn at all.
    float fit = std::min({1.f, SvgPicture::maxRaster / float(w), SvgPicture::maxRaster / float(h),
                          std::sqrt(kMaxRasterPixels / (float(w) * float(h)))});
    if (fit < 1) {
        exact = false;
        w = std::max(1, static_cast<int>(std::lround(w * fit)));
        h = std::max(1, static_cast<int>(std::lround(h * fit)));
        if (const Raster* r = sized(rs.sizes, w, h)) return r;
    }
    if (!thread_) {
        // Room first, from what this frame has not drawn: the new raster
        // takes the place of the old ones instead of coming on top of them.
        makeRoom(expectedBytes(w, h), frame_);
        return upload(rs, w, h, content_.picture(pic).rasterise(w, h));
    }
    if (thread_->packs() && preparing_ != Prepare::Ask) {
        // Held packed, it is unpacked here in a moment, rather than waited
        // for behind whatever the thread is making; held packed at another
        // size only, that stands in, scaled, while its own is made.
        // A large one still faint waits for the thread, as one not packed
        // does: a frame that shows it so faintly does not spend a large
        // texture's making on it.
        if (auto packed = faint && large(w, h) ? nullptr : thread_->packed(pic, w, h)) {
            makeRoom(packed->runWords ? packed->runWords * 4 : expectedBytes(w, h), frame_);
            if (const Raster* r = fromPacked(rs, *packed)) return r;
        } else if (rs.sizes.empty() && !faint && preparing_ == Prepare::None) {
            if (auto near = thread_->packedNear(pic, w, h)) fromPacked(rs, *near);
        }
    }
    if (preparing_ == Prepare::Ask) {
        // A large picture not shown yet is asked for small first: should a
        // frame show it before its own raster is made (a fade beginning), the
        // small one stands in, scaled, and the frame does not wait.
        if (rs.sizes.empty() && rs.asked.empty() && static_cast<long>(w) * h > kStandInAbove) {
            rs.standIn = {std::max(1, w / kStandInDivisor), std::max(1, h / kStandInDivisor)};
            asked(rs, pic, rs.standIn.first, rs.standIn.second, false);
        }
        asked(rs, pic, w, h, false);
        return nullptr;
    }
    asked(rs, pic, w, h, true);
    if (rs.sizes.empty() && preparing_ == Prepare::None && rs.standIn.first > 0) {
        // Nothing of it yet, and its stand-in on the way: that comes far
        // sooner than its own raster.
        collectRasters();
        if (const Raster* r = sized(rs.sizes, w, h)) return r;
        if (rs.sizes.empty() && !faint) {
            thread_->wait(pic, rs.standIn.first, rs.standIn.second);
            collectRasters();
        }
    }
    if (!rs.sizes.empty() && preparing_ == Prepare::None) {
        // Until its own raster arrives, the nearest one it has stands in, scaled.
        exact = false;
        provisional_ = true;
        const Raster* best = &rs.sizes.front();
        auto off = [&](const Raster& r) { return std::abs(std::log(float(r.w) * float(r.h) / (float(w) * float(h)))); };
        for (const Raster& r : rs.sizes)
            if (off(r) < off(*best)) best = &r;
        return best;
    }
    // Nothing of the picture to show: it is needed now, unless it is still
    // faint (a fade just begun), when the frame goes without it: the frames
    // after show it as soon as something of it has been made.
    collectRasters();
    if (const Raster* r = sized(rs.sizes, w, h)) return r;
    if (faint && preparing_ == Prepare::None) {
        provisional_ = true;
        return nullptr;
    }
    thread_->wait(pic, w, h);
    collectRasters();
    return sized(rs.sizes, w, h);
}

bool Renderer::asked(Rasters& rs, const std::string& pic, int w, int h, bool soon) {
    for (auto& [aw, ah] : rs.asked)
        if (aw == w && ah == h) return false;
    rs.asked.emplace_back(w, h);
    askedBytes_ += expectedBytes(w, h);
    thread_->request(pic, w, h, soon);
    return true;
}

const Renderer::Raster* Renderer::upload(Rasters& rs, int w, int h, std::vector<uint32_t> px, std::vector<uint32_t> runs, RasterShape* shape,
                                         SDL_Texture* made) {
    ++rasterisations_;
    size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (!runs.empty() && (!shortcuts_ || !shape)) {
        px.resize(n);
        decodeRuns(runs.data(), w, h, px.data(), w);
        std::vector<uint32_t>().swap(runs);
    }
    Raster r;
    static_cast<RasterShape&>(r) = shape ? std::move(*shape) : shapeOf(w, h, px);
    r.w = w;
    r.h = h;
    r.used = frame_;
    // No raster (no memory for it) or no texture of that size: the picture
    // is left out of the frame, and not tried again at this size.
    if (shortcuts_ && !runs.empty()) {
        r.runs = std::move(runs);
    } else if (shortcuts_ && px.size() == n && n > 0) {
        r.runs = encodeRuns(w, h, px.data());
    } else if (px.size() == n && n > 0) {
        r.texture = made ? std::exchange(made, nullptr) : rasterTexture(w, h, r.opaque);
        if (r.texture) SDL_UpdateTexture(r.texture, nullptr, px.data(), w * 4);
    }
    if (made) SDL_DestroyTexture(made);
    return keep(rs, r);
}

const Renderer::Raster* Renderer::keep(Rasters& rs, Raster& r) {
    if (r.texture) SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    rasterBytes_ += r.bytes();
    r.id = ++rastersKept_;
    rs.sizes.push_back(std::move(r));
    return &rs.sizes.back();
}

const Renderer::Raster* Renderer::withTexture(const Raster& r) {
    SDL_Texture* t = rasterTexture(r.w, r.h, r.opaque);
    if (!t) return nullptr;
    fillFromRuns(t, r.runs, r.w, r.h);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The raster is one of those held (pictureRaster hands them out const):
    // from now on it is held as the texture alone.
    auto& held = const_cast<Raster&>(r);
    rasterBytes_ -= held.bytes();
    std::vector<uint32_t>().swap(held.runs);
    held.texture = t;
    rasterBytes_ += held.bytes();
    return &held;
}

bool Renderer::runsCopy(const std::vector<uint32_t>& runs, bool opaque, const SDL_Rect& to, uint8_t alphaMod) {
    SDL_Surface* out = directOutput();
    if (!out) return false;
    PixelRect shown = intersect(intersect(clip_, {0, 0, out->w, out->h}), {to.x, to.y, to.w, to.h});
    if (shown.w <= 0 || shown.h <= 0) return true;  // nothing of it shows
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    auto* rows = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(shown.y) * out->pitch + static_cast<ptrdiff_t>(shown.x) * 4;
    if (runRow_.size() < static_cast<size_t>(shown.w)) runRow_.resize(static_cast<size_t>(out->w));
    for (int y = 0; y < shown.h; ++y)
        drawRunsRow(runs.data(), shown.y - to.y + y, shown.x - to.x, shown.w, reinterpret_cast<uint32_t*>(rows + static_cast<ptrdiff_t>(y) * out->pitch),
                    alphaMod, opaque, runRow_.data());
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    return true;
}

const Renderer::Raster* Renderer::fromPacked(Rasters& rs, const Rasteriser::PackedRaster& p) {
    if (shortcuts_) {
        std::vector<uint32_t> runs;
        if (!Rasteriser::unpackRuns(p, runs)) return nullptr;
        RasterShape shape = p.shape;
        return upload(rs, p.w, p.h, {}, std::move(runs), &shape);
    }
    SDL_Texture* t = rasterTexture(p.w, p.h, p.shape.opaque);
    if (!t) return nullptr;
    void* px = nullptr;
    int pitch = 0;
    bool ok = false;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
        ok = Rasteriser::unpackInto(p, px, pitch);
        SDL_UnlockTexture(t);
    } else {
        std::vector<uint32_t> pixels(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
        ok = Rasteriser::unpackInto(p, pixels.data(), p.w * 4) && SDL_UpdateTexture(t, nullptr, pixels.data(), p.w * 4) == 0;
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    ++rasterisations_;
    Raster r;
    static_cast<RasterShape&>(r) = p.shape;
    r.w = p.w;
    r.h = p.h;
    r.used = frame_;
    r.texture = t;
    return keep(rs, r);
}

SDL_Texture* Renderer::rasterTexture(int w, int h, bool opaque) {
    // Opaque pixels carry 255 in the byte the format without alpha ignores:
    // the same raster fills either texture. A faded copy reads its source
    // back, which only a streaming texture lets it do.
    Uint32 format = opaque && shortcuts_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    int access = shortcuts_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    return SDL_CreateTexture(r_, format, access, w, h);
}

void Renderer::prepareOutputTextures() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(r_, &ow, &oh) != 0) return;
    if (keepLayer_ && SDL_RenderTargetSupported(r_)) layerTexture(ow, oh);
}

bool Renderer::fadeTexture(int ow, int oh) {
    if (fade_ && (fadeW_ != ow || fadeH_ != oh)) {
        SDL_DestroyTexture(fade_);
        fade_ = nullptr;
    }
    if (!fade_) {
        fade_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ow, oh);
        if (!fade_) return false;
        fadeW_ = ow;
        fadeH_ = oh;
        SDL_SetTextureBlendMode(fade_, SDL_BLENDMODE_BLEND);
    }
    return true;
}

bool Renderer::scaledCopy(const Raster& r, float x, float y, float w, float h, uint8_t alphaMod) {
    // Whole pixels, cut toward zero, as SDL's software renderer places a copy.
    SDL_Rect to{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    if (to.w > ow || to.h > oh || to.w <= 0 || to.h <= 0) return false;
    // Blended straight onto the output when the game may; else through fade_.
    SDL_Surface* direct = directOutput();
    if (!direct && !fadeTexture(ow, oh)) return false;
    PixelRect shown = intersect(intersect(clip_, {0, 0, ow, oh}), {to.x, to.y, to.w, to.h});
    if (shown.w <= 0 || shown.h <= 0) return true;  // nothing of it shows
    Uint32 format = r.opaque && shortcuts_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    void* in = nullptr;
    void* out = nullptr;
    int inPitch = 0, outPitch = 0;
    if (r.texture) {
        if (SDL_QueryTexture(r.texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_LockTexture(r.texture, nullptr, &in, &inPitch) != 0) return false;
    } else {
        // The same raster scaled frame after frame (a card zooming in) is
        // unpacked from its runs once.
        size_t n = static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
        if (unscaledId_ != r.id || unscaled_.size() != n) {
            unscaled_.resize(n);
            decodeRuns(r.runs.data(), r.w, r.h, unscaled_.data(), r.w);
            unscaledId_ = r.id;
        }
        unscaledUse_ = std::max(unscaledUse_, n);
        in = unscaled_.data();
        inPitch = r.w * 4;
    }
    SDL_Rect whole{0, 0, to.w, to.h};
    if (direct) {
        scaled_.resize(static_cast<size_t>(to.w) * static_cast<size_t>(to.h));
        scaledUse_ = std::max(scaledUse_, scaled_.size());
        out = scaled_.data();
        outPitch = to.w * 4;
    } else if (SDL_LockTexture(fade_, &whole, &out, &outPitch) != 0) {
        if (r.texture) SDL_UnlockTexture(r.texture);
        return false;
    }
    // Scaled as SDL scales it, straight into the copy; the fade then goes
    // into its alpha, as for a copy at the raster's own size.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(in, r.w, r.h, 32, inPitch, format);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(out, to.w, to.h, 32, outPitch, format);
    bool ok = from && into && SDL_SoftStretchLinear(from, nullptr, into, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(into);
    // An opaque raster's stretch keeps 255 in the byte that becomes alpha.
    auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(y) * outPitch) + (shown.x - to.x); };
    for (int y = shown.y - to.y; ok && alphaMod != 255 && y < shown.y - to.y + shown.h; ++y) fadeRow(row(y), row(y), shown.w, alphaMod);
    if (!direct) SDL_UnlockTexture(fade_);
    if (r.texture) SDL_UnlockTexture(r.texture);
    if (!ok) return false;
    if (direct) {
        if (SDL_MUSTLOCK(direct) && SDL_LockSurface(direct) != 0) return false;
        auto* rows = static_cast<uint8_t*>(direct->pixels) + static_cast<ptrdiff_t>(shown.y) * direct->pitch + static_cast<ptrdiff_t>(shown.x) * 4;
        for (int y = 0; y < shown.h; ++y)
            blendRow(row(shown.y - to.y + y), reinterpret_cast<uint32_t*>(rows + static_cast<ptrdiff_t>(y) * direct->pitch), shown.w, 255);
        if (SDL_MUSTLOCK(direct)) SDL_UnlockSurface(direct);
        return true;
    }
    SDL_Rect part{shown.x - to.x, shown.y - to.y, shown.w, shown.h}, dst{shown.x, shown.y, shown.w, shown.h};
    if (!blendedCopy(fade_, part, dst, 255)) SDL_RenderCopy(r_, fade_, &part, &dst);
    return true;
}

SDL_Surface* Renderer::directOutput() {
    if (!shortcuts_ || SDL_GetRenderTarget(r_)) return nullptr;
    // Whatever SDL was asked to draw lands first, so that the order holds.
    SDL_RenderFlush(r_);
    SDL_Surface* out = surface_;
    if (!out) {
        SDL_Window* window = SDL_RenderGetWindow(r_);
        out = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!out || !out->pixels || !out->format) return nullptr;
    Uint32 format = out->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
    // Drawn one output pixel to one surface pixel, from its corner.
    int ow = 0, oh = 0;
    SDL_Rect view{};
    float sx = 0, sy = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    SDL_RenderGetViewport(r_, &view);
    SDL_RenderGetScale(r_, &sx, &sy);
    if (ow != out->w || oh != out->h || view.x != 0 || view.y != 0 || view.w != ow || view.h != oh || sx != 1 || sy != 1) return nullptr;
    return out;
}

bool Renderer::blendedCopy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, uint8_t alphaMod, bool solid) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Surface* out = directOutput();
    if (!out) return false;
    PixelRect shown = intersect(intersect(clip_, {0, 0, out->w, out->h}), {to.x, to.y, to.w, to.h});
    if (shown.w <= 0 || shown.h <= 0) return true;  // nothing of it shows
    SDL_Rect src{from.x + shown.x - to.x, from.y + shown.y - to.y, shown.w, shown.h};
    void* in = nullptr;
    int inPitch = 0;
    if (SDL_LockTexture(texture, &src, &in, &inPitch) != 0) return false;
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    // A picture held without alpha is blended by one alpha for all its pixels.
    bool opaque = solid || format == SDL_PIXELFORMAT_RGB888;
    auto* rows = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(shown.y) * out->pitch + static_cast<ptrdiff_t>(shown.x) * 4;
    for (int y = 0; y < shown.h; ++y) {
        auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in) + static_cast<ptrdiff_t>(y) * inPitch);
        auto* into = reinterpret_cast<uint32_t*>(rows + static_cast<ptrdiff_t>(y) * out->pitch);
        if (opaque && alphaMod == 255)
            std::memcpy(into, from, static_cast<size_t>(shown.w) * 4);
        else if (opaque)
            fadeSolidRow(from, into, shown.w, alphaMod);
        else
            blendRow(from, into, shown.w, alphaMod);
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    SDL_UnlockTexture(texture);
    return true;
}

bool Renderer::copyLayer() {
    SDL_Surface* out = directOutput();
    if (!out || layerW_ != out->w || layerH_ != out->h) return false;
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    // Read straight into the output: the layer's bytes and the output's hold
    // a pixel's colours in the same places, so each row is a plain copy.
    bool ok = SDL_SetRenderTarget(r_, layer_) == 0 && SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
    SDL_SetRenderTarget(r_, nullptr);
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    return ok;
}

bool Renderer::fadedCopy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, uint8_t alphaMod) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    PixelRect shown = intersect(intersect(clip_, {0, 0, ow, oh}), {to.x, to.y, to.w, to.h});
    if (shown.w <= 0 || shown.h <= 0) return true;  // nothing of it shows
    if (!fadeTexture(ow, oh)) return false;
    SDL_Rect src{from.x + shown.x - to.x, from.y + shown.y - to.y, shown.w, shown.h}, part{0, 0, shown.w, shown.h};
    void* in = nullptr;
    void* out = nullptr;
    int inPitch = 0, outPitch = 0;
    if (SDL_LockTexture(texture, &src, &in, &inPitch) != 0) return false;
    if (SDL_LockTexture(fade_, &part, &out, &outPitch) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    for (int y = 0; y < shown.h; ++y)
        fadeRow(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in) + static_cast<ptrdiff_t>(y) * inPitch),
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + static_cast<ptrdiff_t>(y) * outPitch), shown.w, alphaMod);
    SDL_UnlockTexture(fade_);
    SDL_UnlockTexture(texture);
    SDL_Rect dst{shown.x, shown.y, shown.w, shown.h};
    SDL_RenderCopy(r_, fade_, &part, &dst);
    return true;
}

void Renderer::collectRasters(double budgetMs) {
    if (!thread_) return;
    thread_->collect(finished_);
    // Making a texture of a large raster takes time too: past the budget, the
    // rest wait for the next frame, each in the order it was finished.
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    size_t taken = 0;
    while (taken < finished_.size() && (budgetMs < 0 || spent() < budgetMs)) {
        Rasteriser::Done& d = finished_[taken];
        if (!d.error.empty()) {
            std::string error = d.error;
            finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(taken + 1));
            throw ContentError(error);
        }
        Rasters& rs = pictures_[d.picture];
        bool wanted = !sized(rs.sizes, d.w, d.h) && (!d.runs.empty() || d.pixels.size() == static_cast<size_t>(d.w) * static_cast<size_t>(d.h));
        // The texture of a large raster is made in one frame and filled in
        // the next: each half takes about as long as a frame may spend.
        // Runs held as they come take no texture.
        bool texture = !shortcuts_;
        if (wanted && texture && budgetMs >= 0 && !madeTexture_ && float(d.w) * float(d.h) > kSplitUploadScreens * float(ow) * float(oh)) {
            if (taken > 0) break;
            madeTexture_ = rasterTexture(d.w, d.h, d.shape.opaque);
            if (madeTexture_) break;
        }
        ++taken;
        askedBytes_ -= std::min(askedBytes_, expectedBytes(d.w, d.h));
        rs.asked.erase(std::remove(rs.asked.begin(), rs.asked.end(), std::make_pair(d.w, d.h)), rs.asked.end());
        // A texture made in an earlier frame is for the first raster waiting.
        SDL_Texture* made = taken == 1 ? std::exchange(madeTexture_, nullptr) : nullptr;
        if (wanted)
            upload(rs, d.w, d.h, std::move(d.pixels), std::move(d.runs), &d.shape, made);
        else if (made)
            SDL_DestroyTexture(made);
    }
    finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(taken));
}

void Renderer::walkToPrepare(Stage& stage, Prepare how) {
    if (!thread_) return;
    preparing_ = how;
    try {
        Letterbox lb = letterbox();
        walk_ = Walk::All;
        setClip(pixelRect(lb, 0, 0, Stage::Width, Stage::Height));
        for (auto& c : stage.root().children()) drawPiece(*c, 0, 0, 1, 1, 1, lb);
    } catch (...) {
        preparing_ = Prepare::None;
        throw;
    }
    preparing_ = Prepare::None;
}

void Renderer::prepare(Stage& stage) { walkToPrepare(stage, Prepare::Wait); }

void Renderer::askForStage(Stage& stage) { walkToPrepare(stage, Prepare::Ask); }

void Renderer::rasteriseOnThread() {
    if (!thread_) thread_ = std::make_unique<Rasteriser>(content_, software_ ? (getenv("PK") ? size_t(atof(getenv("PK")) * outputBytes()) : kPackScreens * outputBytes()) : 0, shortcuts_);
}

void Renderer::rasteriseAhead(const std::vector<std::string>& pictures) {
    if (!thread_) return;
    ahead_ = pictures;
    for (auto& [pic, rs] : pictures_) rs.rank = SIZE_MAX;
    for (size_t i = 0; i < ahead_.size(); ++i) {
        Rasters& rs = pictures_[ahead_[i]];
        rs.rank = std::min(rs.rank, i);
    }
    aheadNext_ = 0;
    askAhead();
    if (!thread_->packs()) return;
    // Whatever the textures have no room for yet is made now and kept
    // packed, so that it comes in a few milliseconds when its screen nears.
    Letterbox lb = letterbox();
    std::vector<Rasteriser::Size> sizes;
    for (const std::string& pic : ahead_) {
        auto [w, h] = ownSize(pic, lb);
        if (w >= 1 && h >= 1) sizes.push_back({pic, w, h});
    }
    thread_->keepPacked(sizes);
}

std::pair<int, int> Renderer::ownSize(const std::string& pic, const Letterbox& lb) const {
    const SvgPicture& svg = content_.picture(pic);
    return {static_cast<int>(std::lround(svg.width() * lb.scale)), static_cast<int>(std::lround(svg.height() * lb.scale))};
}

void Renderer::foresee(const std::vector<std::string>& pictures) {
    if (!thread_) return;
    foresee_ = pictures;
    foreseeDue_ = true;
}

void Renderer::askForeseen() {
    foreseeDue_ = false;
    Letterbox lb = letterbox();
    // What was foreseen before and not shown is given up: still waiting its
    // turn, it is taken back; made already, it is dropped.
    for (const std::string& pic : foreseen_) {
        if (std::count(foresee_.begin(), foresee_.end(), pic)) continue;
        auto [w, h] = ownSize(pic, lb);
        Rasters& rs = pictures_[pic];
        auto wanted = std::find(rs.asked.begin(), rs.asked.end(), std::make_pair(w, h));
        if (wanted != rs.asked.end() && thread_->cancel(pic, w, h)) {
            rs.asked.erase(wanted);
            askedBytes_ -= std::min(askedBytes_, expectedBytes(w, h));
        }
        for (size_t i = 0; i < rs.sizes.size(); ++i)
            if (rs.sizes[i].w == w && rs.sizes[i].h == h && rs.sizes[i].held() && rs.sizes[i].used + 1 < frame_) {
                dropRaster(rs, i);
                break;
            }
    }
    foreseen_ = foresee_;
    uint64_t stale = frame_ > kStaleFrames ? frame_ - kStaleFrames : 0;
    for (const std::string& pic : foreseen_) {
        auto [w, h] = ownSize(pic, lb);
        Rasters& rs = pictures_[pic];
        if (w < 1 || h < 1 || sized(rs.sizes, w, h)) continue;
        // Packed, it comes back in a moment after the budget drops it: it is
        // asked for even where the budget has no room for it yet.
        if (!makeRoom(askedBytes_ + expectedBytes(w, h), stale) && !thread_->packs()) continue;
        asked(rs, pic, w, h, true);
    }
}

void Renderer::askAhead() {
    if (!thread_) return;
    Letterbox lb = letterbox();
    // Each picture is asked for once: one dropped later for want of room is
    // made again only when something shows it.
    for (; aheadNext_ < ahead_.size(); ++aheadNext_) {
        const std::string& pic = ahead_[aheadNext_];
        auto [w, h] = ownSize(pic, lb);
        Rasters& rs = pictures_[pic];
        if (w < 1 || h < 1 || sized(rs.sizes, w, h) || std::count(rs.asked.begin(), rs.asked.end(), std::make_pair(w, h))) continue;
        // A raster or so at a time, so that finished ones do not pile up
        // before they are taken in.
        size_t bytes = expectedBytes(w, h);
        if (askedBytes_ > 0 && askedBytes_ + bytes > kAheadScreens * rasterBudget() / static_cast<size_t>(budgetScreens())) return;
        // Room is made only from pictures not drawn for a while, and never
        // from those nearer on the list than this one.
        uint64_t stale = frame_ > kStaleFrames ? frame_ - kStaleFrames : 0;
        if (!makeRoom(askedBytes_ + bytes, stale, aheadNext_ + 1)) return;
        asked(rs, pic, w, h, false);
    }
}

void Renderer::finishRasters() {
    if (!thread_) return;
    for (;;) {
        size_t next = aheadNext_;
        for (auto& [pic, rs] : pictures_)
            while (!rs.asked.empty()) {
                auto [w, h] = rs.asked.front();
                collectRasters();
                if (!rs.asked.empty() && rs.asked.front() == std::make_pair(w, h)) {
                    thread_->wait(pic, w, h);
                    collectRasters();
                }
            }
        askAhead();
        if (aheadNext_ == next) break;
    }
    // And what the thread makes only to keep packed: then nothing is left
    // to come.
    thread_->waitIdle();
    collectRasters();
}

const Renderer::TextLine* Renderer::textLine(const std::string& line, int px, unsigned color, bool bold) {
    if (line.empty()) return nullptr;
    auto it = texts_.find(std::forward_as_tuple(line, px, color, bold));
    if (it == texts_.end()) {
        auto* f = static_cast<TTF_Font*>(fontAt(px, bold));
        SDL_Color c{Uint8(color >> 24), Uint8(color >> 16), Uint8(color >> 8), Uint8(color)};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), c);
        TextLine t;
        if (s && shortcuts_ && s->format->format == SDL_PIXELFORMAT_ARGB8888 && s->pitch % 4 == 0 && s->w > 0 && s->h > 0) {
            // Held as runs, as a raster is: most of a line is clear.
            t.runs = encodeRuns(s->w, s->h, static_cast<const uint32_t*>(s->pixels), s->pitch / 4);
            t.w = s->w;
            t.h = s->h;
        } else if (s && shortcuts_ && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
            // Read back when faded, as a raster is.
            t.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
            if (t.texture) SDL_UpdateTexture(t.texture, nullptr, s->pixels, s->pitch);
        } else if (s) {
            t.texture = SDL_CreateTextureFromSurface(r_, s);
        }
        if (s && t.texture) {
            t.w = s->w;
            t.h = s->h;
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(s);
        textBytes_ += t.bytes();
        if (!t.runs.empty()) {
            textRunBytes_ += t.runs.size() * 4;
            textRunPixelBytes_ += t.bytes();
        }
        it = texts_.emplace(std::make_tuple(line, px, color, bold), std::move(t)).first;
    }
    it->second.used = frame_;
    return &it->second;
}

SDL_Texture* Renderer::textLineTexture(const TextLine& line) {
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, shortcuts_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, line.w, line.h);
    if (!t) return nullptr;
    fillFromRuns(t, line.runs, line.w, line.h);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // One of those held (textLine hands them out const): from now on held
    // as the texture alone.
    auto& held = const_cast<TextLine&>(line);
    textRunBytes_ -= held.runs.size() * 4;
    textRunPixelBytes_ -= held.bytes();
    std::vector<uint32_t>().swap(held.runs);
    held.texture = t;
    return t;
}

bool Renderer::savePNG(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS || !cairo_image_surface_get_data(surf)) {
        cairo_surface_destroy(surf);
        error = "no memory for a picture of " + std::to_string(w) + " by " + std::to_string(h) + " pixels";
        return false;
    }
    cairo_surface_flush(surf);
    int stride = cairo_image_surface_get_stride(surf);
    SDL_RenderSetClipRect(r_, nullptr);
    int rc = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(surf), stride);
    cairo_surface_mark_dirty(surf);
    bool ok = rc == 0;
    if (!ok) error = SDL_GetError();
    if (ok && cairo_surface_write_to_png(surf, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        ok = false;
        error = "cannot write " + path;
    }
    cairo_surface_destroy(surf);
    return ok;
}

}  // namespace eng
