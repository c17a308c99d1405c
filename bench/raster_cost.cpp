// What rasterising the artwork costs, picture by picture, at the size each is
// shown on the 1080 by 1920 stage, through the engine's own rasteriser.
//
//   raster-cost [--pictures DIR] [NAME...]
//       Rasterises every picture of DIR (content/pictures by default), or the
//       ones named, and prints the time each took. Run under callgrind
//       (tools/raster-cost does) it marks each picture so that the
//       instructions of each can be read from the dumps.
//   raster-cost --compare DIR_A DIR_B [NAME...]
//       Rasterises every picture of DIR_A and the one of the same name in
//       DIR_B and prints, for each, the largest difference of one channel
//       (premultiplied, 0..255) and the share of pixels that differ at all;
//       with RASTER_COST_SHOW set it lists the pixels that differ by more than 4.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/svg.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

namespace fs = std::filesystem;

namespace {

std::vector<std::string> pictureNames(const fs::path& dir, int argc, char** argv, int first) {
    std::vector<std::string> names;
    for (int i = first; i < argc; ++i) {
        std::string n = argv[i];
        if (n.size() < 4 || n.compare(n.size() - 4, 4, ".svg") != 0) n += ".svg";
        names.push_back(n);
    }
    if (names.empty()) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".svg") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
    }
    return names;
}

struct Raster {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

Raster rasterAtSize(const eng::SvgPicture& pic) {
    Raster r;
    r.w = static_cast<int>(pic.width() + 0.5f);
    r.h = static_cast<int>(pic.height() + 0.5f);
    r.px = pic.rasterise(r.w, r.h);
    return r;
}

// Text needs the font machinery, which sets itself up on first use: do that
// before measuring, so that no one picture carries it.
void warmUp(const fs::path& dir, const std::vector<std::string>& names) {
    for (const auto& n : names) {
        auto pic = eng::SvgPicture::load((dir / n).string());
        std::FILE* f = std::fopen((dir / n).string().c_str(), "rb");
        if (!f) continue;
        std::string text(1 << 16, '\0');
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        if (text.find("<text") != std::string::npos) {
            pic->rasterise(64, 64);
            return;
        }
    }
}

int cost(const fs::path& dir, const std::vector<std::string>& names) {
    warmUp(dir, names);
    double total = 0;
    for (const auto& n : names) {
        auto pic = eng::SvgPicture::load((dir / n).string());
        auto t0 = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        Raster r = rasterAtSize(*pic);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(n.c_str());
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        if (r.px.empty()) {
            std::fprintf(stderr, "%s: no raster\n", n.c_str());
            return 1;
        }
        std::printf("%-24s %5dx%-5d %9.2f ms\n", n.c_str(), r.w, r.h, ms);
    }
    std::printf("%d pictures, %.1f ms\n", static_cast<int>(names.size()), total);
    return 0;
}

// One channel of a straight-alpha pixel as cairo held it, premultiplied: a
// colour under nearly clear alpha counts for as little as it shows.
uint32_t premultiplied(uint32_t px, int shift) {
    uint32_t a = px >> 24;
    return shift == 24 ? a : (((px >> shift) & 0xff) * a + 127) / 255;
}

int compare(const fs::path& a, const fs::path& b, const std::vector<std::string>& names) {
    int worst = 0;
    double worstShare = 0;
    for (const auto& n : names) {
        auto pa = eng::SvgPicture::load((a / n).string());
        auto pb = eng::SvgPicture::load((b / n).string());
        Raster ra = rasterAtSize(*pa), rb = rasterAtSize(*pb);
        if (ra.w != rb.w || ra.h != rb.h || ra.px.size() != rb.px.size()) {
            std::printf("%-24s sizes differ\n", n.c_str());
            worst = 255;
            continue;
        }
        int maxDiff = 0;
        size_t differing = 0, beyondRounding = 0, at = 0;
        for (size_t i = 0; i < ra.px.size(); ++i) {
            if (ra.px[i] == rb.px[i]) continue;
            int d = 0;
            for (int shift : {0, 8, 16, 24})
                d = std::max(d, std::abs(static_cast<int>(premultiplied(ra.px[i], shift)) -
                                         static_cast<int>(premultiplied(rb.px[i], shift))));
            if (d > 0) ++differing;
            if (d > 4) {
                ++beyondRounding;
                if (std::getenv("RASTER_COST_SHOW")) std::printf("  %zu,%zu %d\n", i % static_cast<size_t>(ra.w), i / static_cast<size_t>(ra.w), d);
            }
            if (d > maxDiff) maxDiff = d, at = i;
        }
        double share = ra.px.empty() ? 0 : 100.0 * static_cast<double>(differing) / static_cast<double>(ra.px.size());
        worst = std::max(worst, maxDiff);
        worstShare = std::max(worstShare, share);
        std::printf("%-24s max %3d at %4d,%-4d differ %7.3f %%, by more than 4: %zu pixels\n", n.c_str(), maxDiff,
                    static_cast<int>(at % static_cast<size_t>(ra.w)), static_cast<int>(at / static_cast<size_t>(ra.w)), share,
                    beyondRounding);
    }
    std::printf("%d pictures: largest difference %d, largest share of differing pixels %.3f %%\n",
                static_cast<int>(names.size()), worst, worstShare);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc >= 4 && std::string(argv[1]) == "--compare")
            return compare(argv[2], argv[3], pictureNames(argv[2], argc, argv, 4));
        fs::path dir = fs::path(MONSTER_ARENA_CONTENT_DIR) / "pictures";
        int first = 1;
        if (argc >= 3 && std::string(argv[1]) == "--pictures") {
            dir = argv[2];
            first = 3;
        }
        return cost(dir, pictureNames(dir, argc, argv, first));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "raster-cost: %s\n", e.what());
        return 1;
    }
}
