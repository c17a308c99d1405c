// Pictures stay parsed only while they are among those rasterised last: a
// picture let go of is parsed again when it is next wanted, and must draw as
// it did, at its old size and at a new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/svg.h"

namespace {

namespace fs = std::filesystem;

TEST(SvgPicture, APictureLetGoOfAfterOthersWereDrawnIsParsedAgainAndDrawsTheSame) {
    fs::path dir = fs::temp_directory_path() / ("svg_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // More pictures than stay parsed, each of its own colour and place.
    std::vector<std::unique_ptr<eng::SvgPicture>> pics;
    for (int i = 0; i < 24; ++i) {
        fs::path file = dir / ("p" + std::to_string(i) + ".svg");
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><circle cx=\"" << 8 + i
                            << "\" cy=\"20\" r=\"9\" fill=\"#" << std::hex << (0x102030 + i * 0x050301) << "\"/></svg>";
        // Half known by their indexed size until first drawn, half parsed at once.
        pics.push_back(i % 2 ? eng::SvgPicture::deferred(file.string(), 40, 40) : eng::SvgPicture::load(file.string()));
    }
    std::vector<std::vector<uint32_t>> first;
    for (auto& p : pics) first.push_back(p->rasterise(40, 40));
    // Every one is drawn again, in the opposite order, long after it was let
    // go of, at its old size and at twice it.
    for (size_t i = pics.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pics[i]->rasterise(40, 40), first[i]);
        std::vector<uint32_t> big = pics[i]->rasterise(80, 80);
        ASSERT_EQ(big.size(), 6400u);
        EXPECT_EQ(big[40 * 80 + 2 * (8 + i)], first[i][20 * 40 + 8 + i]) << "the circle's centre";
    }
    // Pictures parsed or let go of, freed in any order.
    pics.erase(pics.begin() + 3);
    pics.clear();
    fs::remove_all(dir);
}

}  // namespace
