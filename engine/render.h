// Drawing the display tree with an SDL renderer: pictures rasterised at the
// size they are shown at and cached, texts rendered with SDL2_ttf.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/rasteriser.h"
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace eng {

class Content;
class Stage;
class Piece;

struct Letterbox {
    float scale = 1, offX = 0, offY = 0;
    // Window pixels to stage units.
    void toStage(float px, float py, float& sx, float& sy) const {
        sx = (px - offX) / scale;
        sy = (py - offY) / scale;
    }
};

Letterbox letterboxFor(int outW, int outH);

// A rectangle in output pixels.

class Renderer {
public:
    Renderer(SDL_Renderer* r, const Content& content);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Stage& stage);
    Letterbox letterbox() const;
    // Writes what was drawn last as a PNG file; false with a message on failure.
    bool savePNG(const std::string& path, std::string& error);
    size_t rasterisations() const { return rasterisations_; }
    // Rasters and text lines held rendered, ready to draw.
    size_t cached() const;
    // Bytes the pictures take held ready to draw: rasters and text lines (as
    // textures or as runs), the still layer, the copy faded pictures are
    // blended from and the pixels of scaled copies.
    size_t heldBytes() const;
    // Rasters are kept up to a budget of the bytes they take; past it, those
    // drawn least recently go first, never one drawn in the frame just drawn.
    // By default the budget is kBudgetScreens times the pixels of the output
    // (see the two below).
    void rasterBudget(size_t bytes) { budget_ = bytes; }
    size_t rasterBudget() const;
    size_t rasterBytes() const { return rasterBytes_; }
    static constexpr int kBudgetScreens = 14;
    // With SDL's software renderer every texture is the process's own memory:
    // its thread keeps the rasters it has made packed, and so few of them
    // need be held as textures.
    static constexpr int kPackedBudgetScreens = 9;
    // With its shortcuts, rasters are held as runs: a screen's pictures take
    // a fifth of their pixels' bytes or less.
    static constexpr int kRunsBudgetScreens = 2;
    static constexpr int kPackScreens = 2;  // the packed bytes, in outputs' pixels
    // Bytes held packed by the thread, and the rasters they hold.
    size_t packedBytes() const { return thread_ ? thread_->packedBytes() : 0; }
    size_t packedCount() const { return thread_ ? thread_->packedCount() : 0; }
    // Rasters the thread has made from their pictures.
    size_t madeOnThread() const { return thread_ ? thread_->made() : 0; }
    // The colour last drawn at a stage point, as 0xAARRGGBB (0 off the output).
    uint32_t pixelAt(float stageX, float stageY);

    // From now on pictures are rasterised on a thread of their own. A picture
    // wanted at a new size is drawn scaled from a raster it has until its own
    // arrives; only a picture with no raster at all is waited for.
    void rasteriseOnThread();
    // Asks the thread for pictures at their own size on the present output,
    // before anything shows them, in the order given: each as the raster
    // budget has room for it, beside what has been drawn lately. A new list
    // takes the place of the one before.
    void rasteriseAhead(const std::vector<std::string>& pictures);
    // Asks for these pictures at their own size before those wanted ahead,
    // making room from what lies farthest ahead, in place of those foreseen
    // before (the last of a frame's calls counts).
    void foresee(const std::vector<std::string>& pictures);
    // Waits until every raster asked for, and every one that the budget lets
    // be asked for ahead, has arrived, and takes them in; and until the
    // thread has packed what it was asked to keep packed.
    void finishRasters();
    // Waits for every picture the next frame shows, at the size it shows it:
    // before a screen's first frame. Pieces still transparent are not waited
    // for; askForStage asks for them.
    void prepare(Stage& stage);
    // Asks the thread, without waiting, for every picture on the stage at the
    // size it has now, those of pieces still transparent too, in drawing order.
    void askForStage(Stage& stage);
    // True when the last draw showed a stand-in for a raster still being made:
    // the same stage then draws better soon, so a window draws it again.
    bool provisional() const { return provisional_; }

    // Pieces at the bottom of the drawing order that have looked the same for
    // a few frames are kept drawn in one texture of the whole output, rebuilt
    // when one of them changes; only what lies above them is drawn each frame.
    // Off, every piece is drawn every frame (the same pixels, more work); the
    // layer is kept for when it is on again.
    void keepStillLayer(bool on);
    // With SDL's software renderer, pictures and text lines are held as runs
    // along their rows (see runs.h) instead of as textures, and drawn onto
    // the output by the game's own loops: an opaque one copied, or faded by
    // one alpha for all its pixels; a see-through one blended, each pixel by
    // its alpha times the fade. Off (before anything is drawn), every picture
    // is drawn as any renderer draws it; the pixels differ at most by
    // rounding.
    void softwareShortcuts(bool on) { shortcuts_ = on && software_; }
    // Makes the texture of the output's size that the still layer is drawn
    // in, when it will be used: a window does it once its first frame is on
    // the screen, so that the first layer does not spend its frame on it.
    void prepareOutputTextures();
    // The surface SDL's software renderer draws on when it has no window:
    // with the shortcuts on, see-through pictures are blended onto it by the
    // game's own loop (with a window, onto the window's surface).
    void drawsOnto(SDL_Surface* surface) { surface_ = surface; }
    // Times the still layer was drawn anew.
    size_t layerRebuilds() const { return layerRebuilds_; }
    // The pieces drawn over the still layer in the last frame (every piece
    // that draws something, when it was drawn whole), and the output pixels
    // they may touch, overlaps counted twice.
    size_t livePieces() const { return livePieces_; }
    size_t livePixels() const { return livePixels_; }

private:
    // The stage's colour and the letterbox bars: the bottom of every frame.
    void drawBackdrop(const Letterbox& lb);
    // The frame itself: the still layer and what moves over it.
    void drawFrame(Stage& stage);
    // Walks the stage in drawing order, numbering each piece that draws
    // something; walk_ says which numbers are drawn and which only measured.
    void drawStage(Stage& stage, const Letterbox& lb);
    void drawPiece(const Piece& p, float ox, float oy, float sx, float sy, float alpha, const Letterbox& lb);
    // Calls line(text line, x, y, w, h) for each line of a piece's text where
    // it is drawn, in output pixels: the drawing and the measuring agree.
    template <typename F>
    void eachTextLine(const Piece& p, float wx, float wy, float wsx, float wsy, const Letterbox& lb, F&& line);
    // A picture rasterised once per size it is shown at (see pictureRaster).
    // With the software shortcuts a raster is held as runs along its rows
    // (a fifth of its pixels' bytes or less) and drawn by the game's own
    // loops; otherwise, and where those cannot draw it, as a texture.
    struct Raster : RasterShape {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::vector<uint32_t> runs;
        // The frame it was last drawn in (or arrived in).
        mutable uint64_t used = 0;
        uint64_t id = 0;  // no two rasters held one after the other share it
        bool held() const { return texture || !runs.empty(); }
        size_t bytes() const { return texture ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : runs.size() * 4; }
    };
    // The raster to draw a picture from at a pixel size; exact is false when
    // it is to be scaled.
    // A faint picture (one faded nearly out) that has nothing to draw from
    // yet is left out of the frame rather than waited for.
    const Raster* pictureRaster(const std::string& pic, float pixelW, float pixelH, bool& exact, bool faint = false);
    const Raster* findRaster(const std::string& pic, float pixelW, float pixelH, bool& exact, bool faint);
    // The raster made at exactly that size, if there is one yet.
    const Raster* exactRaster(const std::string& pic, float pixelW, float pixelH) const;
    struct Rasters {
        std::vector<Raster> sizes;
        std::vector<std::pair<int, int>> asked;  // sizes the thread is making
        std::pair<int, int> standIn{0, 0};       // a small raster asked for ahead of its own
        size_t rank = SIZE_MAX;                   // where it first stands in the list asked for ahead
        // The size it was wanted at in the last frame it was, and for how
        // many frames in a row before.
        std::pair<int, int> lastSize{0, 0};
        uint64_t lastFrame = 0;
        int sameFor = 0;
    };
    // Past a few sizes a picture is drawn scaled from a few rasters; one that
    // has been wanted at one size for a while rests, and is drawn at it. The
    // frames are counted by the walk that measures the still layer (count),
    // so that a frame is drawn from the rasters its layer was chosen with.
    static bool manySizes(const Rasters& rs);
    bool restsAt(Rasters& rs, float pixelW, float pixelH, bool count) const;
    static const Raster* sized(const std::vector<Raster>& sizes, int w, int h);
    // A raster made from its pixels or runs, held as the renderer holds
    // rasters; its shape is worked out here unless it is given.
    const Raster* upload(Rasters& rs, int w, int h, std::vector<uint32_t> px, std::vector<uint32_t> runs = {}, RasterShape* shape = nullptr,
                         SDL_Texture* made = nullptr);
    // A raster held as runs given a texture in their place, for drawing it
    // where the game's loops cannot (flipped, scaled past the output, or
    // into a texture); null when it cannot have one.
    const Raster* withTexture(const Raster& r);
    // Draws a raster or text line held as runs at its own size, faded to
    // alphaMod, onto the output within the clip; false when it cannot.
    bool runsCopy(const std::vector<uint32_t>& runs, bool opaque, const SDL_Rect& to, uint8_t alphaMod);
    std::vector<uint32_t> runRow_;  // a row of the output's width, for runsCopy's work
    // The bytes a raster of that size is likely to take before it is made:
    // held as runs, the game's pictures take a fifth of their pixels' or less.
    size_t expectedBytes(int w, int h) const;
    static constexpr size_t kRunsShrink = 4;
    // Scaled copies' pixels, before and after scaling, and the most either
    // held for one copy in this frame; the raster unscaled_ holds.
    std::vector<uint32_t> unscaled_, scaled_;
    size_t unscaledUse_ = 0, scaledUse_ = 0;
    uint64_t unscaledId_ = 0, rastersKept_ = 0;
    bool asked(Rasters& rs, const std::string& pic, int w, int h, bool soon);
    // A raster's texture unpacked from what the thread keeps packed; null
    // when it cannot be made.
    const Raster* fromPacked(Rasters& rs, const Rasteriser::PackedRaster& p);
    // Takes in the rasters the thread has finished, for at most budgetMs
    // (all of them when it is negative).
    void collectRasters(double budgetMs = -1);
    // Drops rasters until `need` more bytes fit in the budget: those of the
    // pictures farthest down the list asked for ahead first (those not on it
    // before all), least recently drawn first among alike; only those last
    // drawn before frame `before`, and none of the first `keep` pictures of
    // the list. False when they still do not fit.
    bool makeRoom(size_t need, uint64_t before, size_t keep = 0);
    void dropRaster(Rasters& rs, size_t at);
    // Takes a raster out of the held ones and hands back its texture.
    SDL_Texture* release(Rasters& rs, size_t at);
    // Holds a raster just made (its texture filled, if it has one).
    const Raster* keep(Rasters& rs, Raster& r);
    // A quarter of the output's pixels and more.
    bool large(int w, int h) const;
    static constexpr size_t kLargeScreenShare = 4;
    // Asks the thread for the next pictures wanted ahead that fit.
    void askAhead();
    // One line of text at a pixel size, rendered once and kept: held as
    // runs with the software shortcuts, as rasters are, else as a texture.
    struct TextLine {
        SDL_Texture* texture = nullptr;
        std::vector<uint32_t> runs;
        int w = 0, h = 0;
        uint64_t used = 0;  // the frame it was last drawn in
        bool held() const { return texture || !runs.empty(); }
        size_t bytes() const { return held() ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0; }
    };
    const TextLine* textLine(const std::string& line, int px, unsigned color, bool bold);
    // A line held as runs given a texture in their place (see withTexture).
    SDL_Texture* textLineTexture(const TextLine& line);
    size_t textRunBytes_ = 0, textRunPixelBytes_ = 0;
    // Copies part of a see-through raster or text line faded to alphaMod
    // through fade_, a texture of the output's size with the fade in each
    // pixel's alpha: only what the clip lets show is copied. False when it
    // cannot be.
    bool fadedCopy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, uint8_t alphaMod);
    // The output's pixels, when the game may blend onto them itself: the
    // software renderer drawing onto the output (not into a texture), whose
    // pixels hold 32 bits in the order the pictures hold them. What SDL was
    // asked to draw before is drawn first. Null when it may not.
    SDL_Surface* directOutput();
    // Blends part of a raster or text line, faded to alphaMod, straight onto
    // the output, within the clip; a part known to be opaque throughout
    // (solid) is copied. False when it cannot be.
    bool blendedCopy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, uint8_t alphaMod, bool solid = false);
    // Copies the still layer onto the output row by row; false when it cannot.
    bool copyLayer();
    // Draws a raster scaled to a rectangle of output pixels and faded the
    // same way, through fade_: only when it fits in the output.
    bool scaledCopy(const Raster& r, float x, float y, float w, float h, uint8_t alphaMod);
    // fade_, made for an output of that size; false when it cannot be.
    bool fadeTexture(int ow, int oh);
    // The format and access of a raster's texture.
    SDL_Texture* rasterTexture(int w, int h, bool opaque);
    // The clip rectangle: the stage, narrowed by every mask on the way down
    // to the piece being drawn.
    void setClip(const PixelRect& r);
    PixelRect clip_;

    SDL_Renderer* r_;
    bool software_ = false, shortcuts_ = false;
    SDL_Texture* fade_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int fadeW_ = 0, fadeH_ = 0;
    const Content& content_;
    std::map<std::string, Rasters, std::less<>> pictures_;
    std::unique_ptr<Rasteriser> thread_;
    // A walk that draws nothing: it waits for the rasters of what it passes,
    // or only asks for them.
    enum class Prepare { None, Wait, Ask };
    Prepare preparing_ = Prepare::None;
    void walkToPrepare(Stage& stage, Prepare how);
    std::vector<Rasteriser::Done> finished_;
    SDL_Texture* madeTexture_ = nullptr;  // made for the first of finished_, to be filled
    // Looked up without copying the line, so that drawing allocates nothing.
    // Each with its size and the frame it was last drawn in.
    std::map<std::tuple<std::string, int, unsigned, bool>, TextLine, std::less<>> texts_;
    size_t textBytes_ = 0;
    // Past a few hundred lines or an output's pixels, the lines drawn least
    // recently go, never one drawn in the frame just drawn.
    void dropTexts();
    size_t rasterisations_ = 0;
    bool provisional_ = false;
    uint64_t frame_ = 1;        // the number of the frame being drawn
    size_t budget_ = 0;         // 0: kBudgetScreens outputs (kPackedBudgetScreens when packed)
    int budgetScreens() const;
    size_t outputBytes() const;
    size_t rasterBytes_ = 0;    // of every raster's texture
    size_t askedBytes_ = 0;     // of the rasters the thread is making
    std::vector<std::string> ahead_;  // wanted ahead, asked for from aheadNext_ on
    std::vector<std::string> foreseen_, foresee_;  // asked for by foresee, and to be at the next frame
    bool foreseeDue_ = false;
    void askForeseen();
    // A picture's pixel size at the stage's scale in the output.
    std::pair<int, int> ownSize(const std::string& pic, const Letterbox& lb) const;
    size_t aheadNext_ = 0;

    // The walk through the stage numbers each piece that is shown, in the
    // order they are drawn. A measuring walk draws nothing and notes each
    // piece's look and the pixels it may touch; a drawing walk draws the
    // pieces of the still layer, or those that are not in it.
    enum class Walk { All, Measure, Layer, Live };
    Walk walk_ = Walk::All;
    size_t next_ = 0;
    void measure(const Piece& p, float wx, float wy, float wsx, float wsy, float a, const Letterbox& lb);
    // Which of the pieces numbered now would go into a new still layer.
    void chooseLayer(std::vector<char>& in);
    bool layerHolds();
    // The still layer's texture, made for an output of that size.
    void layerTexture(int ow, int oh);
    // Calls broken(i) for each piece of the still layer, in drawing order,
    // that has changed its look or that something drawn live now lies below,
    // until broken returns false. False when the layer was drawn from other
    // pieces than those numbered now.
    template <typename F>
    bool eachBreak(F&& broken);
    // The frames a look must be kept before it goes into the layer, and the
    // longer wait of the looks that have just broken it.
    int waitFor(uint64_t look) const;
    void waitLonger();
    struct Wait { uint64_t look = 0; int frames = 0; };
    std::array<Wait, 64> waits_{};
    size_t nextWait_ = 0;
    // Per numbered piece: its look, now and in the last frame, how many frames
    // it has kept it, the pixels it may touch (none: it draws nothing) and
    // whether the still layer holds it.
    std::vector<uint64_t> looks_, lastLooks_;
    std::vector<int> stillFor_;
    std::vector<PixelRect> reach_;
    std::vector<char> inLayer_, choice_;
    std::vector<PixelRect> live_;  // scratch: the live pixels below a piece
    bool keepLayer_ = true;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    bool layerGood_ = false;
    std::vector<uint64_t> layerLooks_;  // the looks of the pieces when it was drawn
    size_t layerRebuilds_ = 0;
    size_t livePieces_ = 0, livePixels_ = 0;
};

}  // namespace eng
