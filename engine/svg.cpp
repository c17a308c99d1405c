#include "engine/svg.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/content.h"
#include "engine/timeline_json.h"

namespace eng {

namespace {

// A parsed picture holds many times the memory of its file (a card some
// 200 KB, the battle's backdrop 750 KB), and the rasters made of it are kept
// apart: only the pictures rasterised last stay parsed. Another is parsed
// again, in about a millisecond on the rasteriser's thread, when it is wanted
// at a new size. Over a whole game four kept parse 4 % more often than sixteen
// (some twenty parses, 20 ms, on that thread) and hold some 3 MB less.
constexpr size_t kParsedKept = 4;
// One picture is rasterised at a time: the lock also keeps a handle from
// being let go while it draws.
std::mutex g_rasterising;
std::list<const SvgPicture*> g_parsed;  // the one rasterised last first

// A picture far larger than the stage cannot be drawn at any size the game
// shows it: refuse it when it loads, naming it, rather than fail at the first draw.
void checkSize(const std::string& path, double w, double h) {
    if (w > limits::maxPicture || h > limits::maxPicture)
        throw ContentError(path + ": the picture is " + std::to_string(static_cast<long long>(w)) + " by " +
                           std::to_string(static_cast<long long>(h)) + " units, larger than the " +
                           std::to_string(static_cast<int>(limits::maxPicture)) + " that any picture may be");
}

// Parses a file; throws ContentError naming it when it is missing or broken.
RsvgHandle* open(const std::string& path, gdouble& w, gdouble& h) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!handle) {
        std::string what = err ? err->message : "cannot be read";
        if (err) g_error_free(err);
        throw ContentError(path + ": " + what);
    }
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        throw ContentError(path + ": the picture has no width and height");
    }
    try {
        checkSize(path, w, h);
    } catch (...) {
        g_object_unref(handle);
        throw;
    }
    return handle;
}

}  // namespace

std::unique_ptr<SvgPicture> SvgPicture::load(const std::string& path) {
    gdouble w = 0, h = 0;
    RsvgHandle* handle = open(path, w, h);
    std::unique_ptr<SvgPicture> p(new SvgPicture());
    p->path_ = path;
    p->handle_ = handle;
    p->w_ = static_cast<float>(w);
    p->h_ = static_cast<float>(h);
    return p;
}

std::unique_ptr<SvgPicture> SvgPicture::deferred(const std::string& path, float w, float h) {
    if (!(w > 0) || !(h > 0)) throw ContentError(path + ": the picture index gives it no width and height");
    checkSize(path, w, h);
    std::unique_ptr<SvgPicture> p(new SvgPicture());
    p->path_ = path;
    p->w_ = w;
    p->h_ = h;
    return p;
}

void SvgPicture::parse() const {
    gdouble w = 0, h = 0;
    RsvgHandle* handle = open(path_, w, h);
    // Every piece showing the picture was laid out with the indexed size.
    if (std::abs(w - w_) > 0.5 || std::abs(h - h_) > 0.5) {
        g_object_unref(handle);
        throw ContentError(path_ + ": the picture is " + std::to_string(std::lround(w)) + " by " + std::to_string(std::lround(h)) +
                           ", not the " + std::to_string(std::lround(w_)) + " by " + std::to_string(std::lround(h_)) +
                           " of the picture index (run tools/gen-art)");
    }
    handle_ = handle;
}

SvgPicture::~SvgPicture() {
    std::lock_guard<std::mutex> lock(g_rasterising);
    g_parsed.remove(this);
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

void SvgPicture::keepParsed() const {
    g_parsed.remove(this);
    g_parsed.push_front(this);
    while (g_parsed.size() > kParsedKept) {
        const SvgPicture* old = g_parsed.back();
        g_parsed.pop_back();
        g_object_unref(static_cast<RsvgHandle*>(old->handle_));
        old->handle_ = nullptr;
    }
}

std::vector<uint32_t> SvgPicture::rasterise(int w, int h) const {
    std::vector<uint32_t> out;
    if (w <= 0 || h <= 0 || w > maxRaster || h > maxRaster) return out;
    std::lock_guard<std::mutex> lock(g_rasterising);
    if (!handle_) parse();
    keepParsed();
    try {
        out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // cairo draws straight into the pixels handed back (rows of 32-bit pixels
    // need no padding), so a raster is held once while it is made, not twice.
    // It hands back an inert surface when it cannot make one.
    cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32,
                                                                w, h, w * 4);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surf);
        return {};
    }
    cairo_t* cr = cairo_create(surf);
    RsvgRectangle vp{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* err = nullptr;
    rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &vp, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    for (uint32_t& px : out) {
        uint32_t a = px >> 24;
        if (a == 0 || a == 255) continue;
        // cairo keeps premultiplied colour
        uint32_t r = std::min(255u, ((px >> 16) & 0xff) * 255 / a);
        uint32_t g = std::min(255u, ((px >> 8) & 0xff) * 255 / a);
        uint32_t b = std::min(255u, (px & 0xff) * 255 / a);
        px = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return out;
}

}  // namespace eng
