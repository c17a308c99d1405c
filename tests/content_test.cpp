// Content that would load but could not be drawn or played is refused when it
// loads, with the file's name and what is wrong with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/driver.h"
#include "engine/platform.h"
#include "tests/fixture.h"

namespace {

std::string svg(const std::string& w, const std::string& h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\"><rect width=\"10\" height=\"10\"/></svg>";
}

// A timeline of one class with the given sections and spans.
std::string timeline(const std::string& frames, const std::string& sections, const std::string& spans = "[]") {
    return R"({"class": "X", "frames": )" + frames + R"(, "sections": )" + sections + R"(, "spans": )" + spans + "}";
}

std::string textSpan(const std::string& text) {
    return R"([{"name": "label", "from": 1, "text": )" + text + "}]";
}

TEST(ContentAtLoad, PicturesTextsAndTimelinesThatCannotBeShownAreRefusedNamingTheFile) {
    struct Case { const char* file; std::string content; const char* expect; };
    const Case cases[] = {
        // Pictures far larger than the stage.
        {"pictures/huge.svg", svg("540000", "100"), "540000 by 100"},
        {"pictures/huge.svg", svg("100", "1e9"), "larger than"},
        // Frame counts that are fractional or would overflow.
        {"timelines/x.json", timeline("2.5", "[]"), "frames is 2.5, not a whole number"},
        {"timelines/x.json", timeline("99999999999", "[]"), "outside 1 to 100000"},
        {"timelines/x.json", timeline("18446744073709551615", "[]"), "outside 1 to 100000"},
        {"timelines/x.json", timeline("\"ten\"", "[]"), "not a number"},
        {"timelines/x.json", timeline("10", R"([{"name": "a", "start": 1, "frames": 2147483647}])"), "outside 1 to 10"},
        {"timelines/x.json", timeline("10", R"([{"name": "a", "start": 1.5, "frames": 2}])"), "not a whole number"},
        {"timelines/x.json", timeline("10", "[]", R"([{"name": "b", "picture": "box", "from": 1, "keys": [{"f": 20}]}])"), "outside the timeline"},
        // Sections that overlap, run past the end, or come twice.
        {"timelines/x.json", timeline("10", R"([{"name": "a", "start": 1, "frames": 5}, {"name": "b", "start": 5, "frames": 5}])"),
         "sections \"a\" (frames 1 to 5) and \"b\" (from frame 5) overlap"},
        {"timelines/x.json", timeline("10", R"([{"name": "a", "start": 8, "frames": 5}])"), "runs to frame 12"},
        {"timelines/x.json", timeline("10", R"([{"name": "a", "start": 1, "frames": 1}, {"name": "a", "start": 2, "frames": 1}])"), "there twice"},
        // Texts: bad colours, sizes no stage can show, alignments that do not exist.
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"color": "#12345g"})")), "colour \"#12345g\""},
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"color": "red"})")), "colour \"red\""},
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"size": 1e9})")), "text size is 1000000000"},
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"size": 0})")), "text size is 0"},
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"w": 1e12})")), "text w is"},
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"align": 5})")), "align is 5"},
        {"timelines/x.json", timeline("1", "[]", textSpan(R"({"wrap": "yes"})")), "not true or false"},
        // Positions and masks.
        {"timelines/x.json", timeline("1", "[]", R"([{"name": "b", "picture": "box", "from": 1, "x": 1e300}])"), "span \"b\" x is"},
        {"timelines/x.json", timeline("1", "[]", R"([{"name": "b", "picture": "box", "from": 1, "mask": [0, 0, -5, 5]}])"), "mask of span \"b\" width"},
        {"timelines/x.json", timeline("1", "[]", R"([{"name": "b", "picture": "box", "from": 1, "mask": [[[[0]]]]}])"), "not [x, y, w, h]"},
    };
    for (const Case& c : cases) {
        ContentFolder folder;
        folder.write(c.file, c.content);
        std::string what = folder.loadError();
        EXPECT_EQ(what.rfind(folder.dir() + "/" + c.file + ": ", 0), 0u) << c.content << " gave: " << what;
        EXPECT_NE(what.find(c.expect), std::string::npos) << what;
    }
}

TEST(ContentAtLoad, TheSectionsTheGamePlaysMustBeThereAndLongEnough) {
    ContentFolder folder;
    folder.write("timelines/x.json", timeline("20", R"([{"name": "a", "start": 1, "frames": 5}, {"name": "b", "start": 6, "frames": 15}])"));
    auto p = folder.platform();
    EXPECT_NO_THROW(p->content->requireSections("X", {{"a", 5}, {"b", 15}}));
    struct Case { std::vector<std::pair<std::string, int>> needs; const char* expect; };
    const Case cases[] = {
        {{{"a", 5}, {"c", 1}}, "section \"c\" is missing"},
        {{{"b", 80}}, "section \"b\" has 15 frames, and the game needs 80"},
    };
    for (const Case& c : cases) {
        try {
            p->content->requireSections("X", c.needs);
            ADD_FAILURE() << c.expect << ": accepted";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(folder.dir() + "/timelines/x.json: " + c.expect), std::string::npos) << e.what();
        }
    }
}

TEST(ContentAtLoad, TheGameRefusesABattleSectionShorterThanABattle) {
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / ("monster-arena-sections-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(Driver::defaultContentDir(), copy, fs::copy_options::recursive);
    fs::path file = copy / "timelines" / "GameRoot.json";
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Arena 7's section loses its last frame (the frame before it belongs to no section).
    const std::string full = R"({"name":"game7","start":638,"frames":80})";
    size_t at = text.find(full);
    ASSERT_NE(at, std::string::npos);
    std::string shorter = text.replace(at, full.size(), R"({"name":"game7","start":639,"frames":79})");
    std::ofstream(file) << shorter;
    Driver::Options o;
    o.contentDir = copy.string();
    try {
        Driver d(o);
        ADD_FAILURE() << "a battle section of 79 frames was accepted";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("GameRoot.json: section \"game7\" has 79 frames, and the game needs 80"), std::string::npos)
            << e.what();
    }
    fs::remove_all(copy);
}

TEST(ContentAtLoad, RastersTooLargeToMakeAreNeverReadAndLargePicturesStillShow) {
    ContentFolder folder;
    folder.picture("wide", 8000, 100);
    auto p = folder.platform();
    // A raster this large is never made: no pixels, and nothing read.
    EXPECT_TRUE(p->content->picture("wide").rasterise(40000, 40000).empty());
    // Shown twice as large as a raster may be, it is drawn from a smaller one.
    auto piece = p->content->make("wide");
    piece->setScale(12);
    p->stage.root().addChild(piece);
    p->present();
    EXPECT_EQ(p->renderer()->pixelAt(500, 50), 0xff4488ccu);
}

}  // namespace
