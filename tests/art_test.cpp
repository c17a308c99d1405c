// The picture generator rewrites each finished picture so that it rasterises
// without the canvas-sized layers that opacity costs (tools/art/lean.py). Each
// case here is rasterised as written and as rewritten, over an opaque backdrop,
// and must look the same; the cases that can be drawn without a layer must have
// lost it, and the others kept it.
//
// It also sets every text as outline paths (tools/art/glyphs.py), so that the
// game never lays text out when it rasterises a picture: those must draw where
// and as the rasteriser's own text layout draws the same words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/svg.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* what;
    const char* body;
    bool keepsLayer;
};

const Case kCases[] = {
    {"a fill alone", R"(<circle cx="30" cy="30" r="20" fill="#d04020" opacity="0.5"/>)", false},
    {"a stroke alone, crossing itself",
     R"(<path d="M5,5 L55,55 M55,5 L5,55" fill="none" stroke="#2040d0" stroke-width="7" opacity="0.6"/>)", false},
    {"paint inherited from the group",
     R"(<g fill="none" stroke="#20a040" stroke-width="5"><circle cx="30" cy="30" r="18" opacity="0.5"/></g>)", false},
    {"a faint rect with fill and stroke",
     R"(<rect x="8.5" y="8" width="44" height="44" rx="10" fill="#f0e0a0" stroke="#403020" stroke-width="4" opacity="0.3"/>)",
     false},
    {"a rect with fill and stroke",
     R"(<rect x="8.5" y="8" width="44" height="44" rx="10" fill="#f0e0a0" stroke="#403020" stroke-width="4" opacity="0.7"/>)",
     true},
    {"a circle with fill and stroke",
     R"(<circle cx="30" cy="30" r="20" fill="#f0e0a0" stroke="#403020" stroke-width="4" opacity="0.7"/>)", true},
    {"groups of one, one in the other",
     R"(<g opacity="0.5"><g opacity="0.6"><ellipse cx="30" cy="30" rx="24" ry="14" fill="#ffffff"/></g></g>)", false},
    {"overlapping circles of one colour",
     R"(<g opacity="0.6"><circle cx="22" cy="30" r="16" fill="#ffffff"/><circle cx="38" cy="30" r="16" fill="#ffffff"/>)"
     R"(<ellipse cx="30" cy="40" rx="20" ry="8" fill="#ffffff"/></g>)",
     false},
    {"overlapping strokes alike",
     R"(<g opacity="0.5"><path d="M5,30 L55,30" fill="none" stroke="#101010" stroke-width="8"/>)"
     R"(<path d="M30,5 L30,55" fill="none" stroke="#101010" stroke-width="8"/></g>)",
     false},
    {"overlapping circles of two colours",
     R"(<g opacity="0.6"><circle cx="22" cy="30" r="16" fill="#ff2020"/><circle cx="38" cy="30" r="16" fill="#20ff20"/></g>)",
     true},
};

std::string svg(const std::string& body, int w = 60, int h = 60) {
    std::string W = std::to_string(w), H = std::to_string(h);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + W + R"(px" height=")" + H + R"(px" viewBox="0 0 )" + W +
           " " + H + R"(">)" + R"(<rect x="0" y="0" width=")" + W + R"(" height=")" + H + R"(" fill="#7090b0"/>)" + body +
           "</svg>\n";
}

// The largest difference of one channel between two rasters, and how many pixels differ by more than `beyond`.
struct Difference {
    int largest = 0, beyond = 0;
};

Difference difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int beyond) {
    Difference d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int px = 0;
        for (int shift : {0, 8, 16, 24})
            px = std::max(px, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
        d.largest = std::max(d.largest, px);
        if (px > beyond) ++d.beyond;
    }
    return d;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Lean : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("monster-arena-lean-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // What a line of the generator's own Python code writes, given `input` on its standard input.
    std::string python(const std::string& code, const std::string& input = "") {
        std::ofstream(dir_ / "in.svg") << input;
        std::string cmd = "python3 -c \"import sys; sys.path.insert(0, '" + std::string(MONSTER_ARENA_SOURCE_DIR) +
                          "/tools'); " + code + "\" < " + (dir_ / "in.svg").string() + " > " + (dir_ / "out.svg").string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return slurp(dir_ / "out.svg");
    }

    // The rewritten SVG text.
    std::string lean(const std::string& text) {
        return python("from art.lean import lean; sys.stdout.write(lean(sys.stdin.read()))", text);
    }

    std::vector<uint32_t> raster(const std::string& text, const char* name, int w = 60, int h = 60) {
        std::ofstream(dir_ / name) << text;
        return eng::SvgPicture::load((dir_ / name).string())->rasterise(w, h);
    }

    fs::path dir_;
};

TEST_F(Lean, DrawsEveryCaseAsBeforeAndWithoutTheLayersItCanDoWithout) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::string before = svg(c.body), after = lean(before);
        EXPECT_EQ(after.find(" opacity=\"") != std::string::npos, c.keepsLayer) << after;
        std::vector<uint32_t> a = raster(before, "a.svg"), b = raster(after, "b.svg");
        ASSERT_EQ(a.size(), 3600u);
        ASSERT_EQ(b.size(), 3600u);
        // Antialiasing may round differently where edges cross; nothing else may differ.
        Difference d = difference(a, b, 4);
        EXPECT_LE(d.beyond, 12) << "largest difference " << d.largest;
        EXPECT_LE(d.largest, 40);
    }
}

struct Lettering {
    const char* words;
    double x, y, size;
    const char* anchor;
    bool bold;
    const char* stroke;  // the outline's colour, or none
    double sw;
};

// Both weights, the three anchors, pairs the font kerns (AV, Te, Yo, P1) and a stroked outline under a fill.
const Lettering kLettering[] = {
    {"Player 1 squad", 8, 40, 30, "start", true, nullptr, 0},
    {"AVATAR Yeti", 160, 42, 34, "middle", true, nullptr, 0},
    {"Both players", 312, 36, 28, "end", false, nullptr, 0},
    {"Tidewyrm 7", 160, 44, 36, "middle", true, "#2a2238", 6},
};

TEST_F(Lean, SetsTextAsOutlinesWhereTheTextLayoutSetsIt) {
    for (const Lettering& c : kLettering) {
        SCOPED_TRACE(c.words);
        char at[160];
        std::snprintf(at, sizeof at, R"(x="%g" y="%g" font-family="DejaVu Sans" font-size="%g"%s text-anchor="%s")", c.x, c.y,
                      c.size, c.bold ? R"( font-weight="bold")" : "", c.anchor);
        std::string laid;
        if (c.stroke)
            laid += std::string("<text ") + at + " fill=\"" + c.stroke + "\" stroke=\"" + c.stroke + "\" stroke-width=\"" +
                    std::to_string(c.sw) + "\" stroke-linejoin=\"round\">" + c.words + "</text>";
        laid += std::string("<text ") + at + R"( fill="#fff0a8">)" + c.words + "</text>";
        char call[240];
        std::snprintf(call, sizeof call, "from art.kit import text; sys.stdout.write(text(%g, %g, '%s', %g, '#fff0a8', '%s', %s, %s%s%s, %g))",
                      c.x, c.y, c.words, c.size, c.anchor, c.bold ? "True" : "False", c.stroke ? "'" : "",
                      c.stroke ? c.stroke : "None", c.stroke ? "'" : "", c.sw);
        std::string outlined = python(call);
        EXPECT_EQ(outlined.find("<text"), std::string::npos) << outlined;
        std::vector<uint32_t> a = raster(svg(laid, 320, 60), "a.svg", 320, 60);
        std::vector<uint32_t> b = raster(svg(outlined, 320, 60), "b.svg", 320, 60);
        ASSERT_EQ(a.size(), b.size());
        // The outlines are not hinted or snapped as laid-out glyphs may be: edges may shade a little
        // differently, but a letter a pixel off shows as a wide difference.
        Difference d = difference(a, b, 48);
        EXPECT_EQ(d.beyond, 0) << "largest difference " << d.largest;
    }
}

}  // namespace
