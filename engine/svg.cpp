#include "engine/svg.h"

#include <algorithm>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/content.h"
#include "engine/timeline_json.h"

namespace eng {

std::unique_ptr<SvgPicture> SvgPicture::load(const std::string& path) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        std::string what = err ? err->message : "cannot be read";
        if (err) g_error_free(err);
        throw ContentError(path + ": " + what);
    }
    gdouble w = 0, hh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh) || w <= 0 || hh <= 0) {
        g_object_unref(h);
        throw ContentError(path + ": the picture has no width and height");
    }
    // A picture far larger than the stage cannot be drawn at any size the game
    // shows it: refuse it now, naming it, rather than fail at the first draw.
    if (w > limits::maxPicture || hh > limits::maxPicture) {
        g_object_unref(h);
        throw ContentError(path + ": the picture is " + std::to_string(static_cast<long long>(w)) + " by " +
                           std::to_string(static_cast<long long>(hh)) + " units, larger than the " +
                           std::to_string(static_cast<int>(limits::maxPicture)) + " that any picture may be");
    }
    std::unique_ptr<SvgPicture> p(new SvgPicture());
    p->handle_ = h;
    p->w_ = static_cast<float>(w);
    p->h_ = static_cast<float>(hh);
    return p;
}

SvgPicture::~SvgPicture() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

std::vector<uint32_t> SvgPicture::rasterise(int w, int h) const {
    std::vector<uint32_t> out;
    if (w <= 0 || h <= 0 || w > maxRaster || h > maxRaster) return out;
    // cairo hands back an inert surface, with no pixels, when it cannot make one.
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS || !cairo_image_surface_get_data(surf)) {
        cairo_surface_destroy(surf);
        return out;
    }
    cairo_t* cr = cairo_create(surf);
    RsvgRectangle vp{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* err = nullptr;
    rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &vp, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    try {
        out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
        cairo_surface_destroy(surf);
        return {};
    }
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            uint32_t a = px >> 24;
            uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            if (a != 0 && a != 255) {  // cairo keeps premultiplied colour
                r = std::min(255u, r * 255 / a);
                g = std::min(255u, g * 255 / a);
                b = std::min(255u, b * 255 / a);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_destroy(surf);
    return out;
}

}  // namespace eng
