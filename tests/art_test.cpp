// The picture generator rewrites each finished picture so that it rasterises
// without the canvas-sized layers that opacity costs (tools/art/lean.py). Each
// case here is rasterised as written and as rewritten, over an opaque backdrop,
// and must look the same; the cases that can be drawn without a layer must have
// lost it, and the others kept it.
#include <gtest/gtest.h>

#include <algorithm>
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

std::string svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="60px" height="60px" viewBox="0 0 60 60">)"
           R"(<rect x="0" y="0" width="60" height="60" fill="#7090b0"/>)" +
           body + "</svg>\n";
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

    // The rewritten SVG text, through the generator's own Python code.
    std::string lean(const std::string& text) {
        std::ofstream(dir_ / "in.svg") << text;
        std::string cmd = "python3 -c \"import sys; sys.path.insert(0, '" + std::string(MONSTER_ARENA_SOURCE_DIR) +
                          "/tools'); from art.lean import lean; sys.stdout.write(lean(sys.stdin.read()))\" < " +
                          (dir_ / "in.svg").string() + " > " + (dir_ / "out.svg").string();
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return slurp(dir_ / "out.svg");
    }

    std::vector<uint32_t> raster(const std::string& text, const char* name) {
        std::ofstream(dir_ / name) << text;
        return eng::SvgPicture::load((dir_ / name).string())->rasterise(60, 60);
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
        int largest = 0, beyondRounding = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int d = 0;
            for (int shift : {0, 8, 16, 24})
                d = std::max(d, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
            largest = std::max(largest, d);
            if (d > 4) ++beyondRounding;
        }
        EXPECT_LE(beyondRounding, 12) << "largest difference " << largest;
        EXPECT_LE(largest, 40);
    }
}

}  // namespace
