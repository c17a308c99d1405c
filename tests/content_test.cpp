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

TEST(ContentAtLoad, EveryTimelineOfTheGameReadsAndPassesItsChecks) {
    // Start-up reads only what the opening needs; this reads the rest.
    eng::Content content(Driver::defaultContentDir());
    EXPECT_NO_THROW(content.readAllTimelines());
}

TEST(ContentAtLoad, TheGameReadsTheTimelinesItDoesNotNeedYetOneAFrame) {
    // Read only when first needed, they would gather in memory over the
    // first hundreds of matches, as each monster is first summoned.
    Driver d;
    const eng::Content& content = *d.platform().content;
    ASSERT_TRUE(content.hasTimeline("Zoom_51"));
    EXPECT_FALSE(content.timelineRead("Zoom_51"));
    d.advance(200);  // the opening and the first seconds of the title
    EXPECT_TRUE(content.timelineRead("Zoom_51"));
    EXPECT_FALSE(content.readNextTimeline());
    EXPECT_EQ(d.root().currentSection(), "title");
}

// A folder whose timelines the index lists: they are read on first use.
struct IndexedFolder : ContentFolder {
    IndexedFolder() {
        write("timelines/inner.json", R"({"class": "Inner", "frames": 3})");
        index(R"("Inner": {"file": "inner.json", "frames": 3})");
    }
    void index(const std::string& entries) { write("timelines/index.json", "{" + entries + "}"); }
    // The index lists X in x.json with 10 frames, showing the box and Inner.
    void listed(const std::string& x) {
        write("timelines/x.json", x);
        index(R"("Inner": {"file": "inner.json", "frames": 3},
                 "X": {"file": "x.json", "frames": 10, "pictures": ["box"], "classes": ["Inner"]})");
    }
};

TEST(ContentFromTheIndex, AListedTimelineIsCheckedWhenFirstUsedNamingTheFile) {
    const std::string good = R"([{"name": "b", "picture": "box", "from": 1}, {"name": "i", "class": "Inner", "from": 1)";
    struct Case { std::string content; const char* expect; };
    const Case cases[] = {
        {timeline("2.5", "[]"), "frames is 2.5, not a whole number"},
        {timeline("10", "[]", good + R"(, "start": 4}])"), "span \"i\" starts on a frame its class lacks"},
        {R"({"class": "Y", "frames": 10, "spans": )" + good + "}]}", "holds class Y, and timelines/index.json lists it as class X"},
        {timeline("11", "[]", good + "}]"), "differs from its entry in timelines/index.json"},
        {timeline("10", "[]", R"([{"name": "b", "picture": "box", "from": 1}])"), "differs from its entry"},
    };
    for (const Case& c : cases) {
        IndexedFolder folder;
        folder.listed(c.content);
        auto p = folder.platform();  // loads: X is not read yet
        EXPECT_TRUE(p->content->hasTimeline("X"));
        try {
            p->content->make("X");
            ADD_FAILURE() << c.expect << ": accepted";
        } catch (const eng::ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(folder.dir() + "/timelines/x.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
        }
    }
    // As listed, it is read once and shows what the index says.
    IndexedFolder folder;
    folder.listed(timeline("10", "[]", good + "}]"));
    auto p = folder.platform();
    EXPECT_EQ(p->content->picturesShownBy("X"), std::vector<std::string>{"box"});
    auto x = std::static_pointer_cast<eng::Clip>(p->content->make("X"));
    EXPECT_EQ(x->timeline().frames, 10);
    EXPECT_EQ(p->content->timeline("X"), p->content->timeline("X"));
}

TEST(ContentFromTheIndex, AnIndexThatCannotBeTrustedStopsStartUp) {
    struct Case { std::string entries; const char* expect; };
    const Case cases[] = {
        {R"("Y": {"file": "y.json", "frames": 1})", "lists y.json, which is missing"},
        {R"("Y": {"file": "../pictures/box.svg", "frames": 1})", "Y has no \"file\" naming a timeline in this folder"},
        {R"("Y": {"file": "inner.json", "frames": 0})", "Y frames is not a whole number"},
        {R"("Y": {"file": "inner.json", "frames": 3}, "Z": {"file": "inner.json", "frames": 3})", "which another class names too"},
        {R"("Y": {"file": "inner.json", "frames": 3, "pictures": "box"})", "Y pictures is not a list"},
    };
    for (const Case& c : cases) {
        IndexedFolder folder;
        folder.index(c.entries);
        std::string what = folder.loadError();
        EXPECT_EQ(what.rfind(folder.dir() + "/timelines/index.json: ", 0), 0u) << what;
        EXPECT_NE(what.find(c.expect), std::string::npos) << what;
    }
    // A timeline the index does not list is read at start-up, and a class it
    // lists may not be defined again there.
    IndexedFolder folder;
    folder.write("timelines/again.json", R"({"class": "Inner", "frames": 1})");
    EXPECT_NE(folder.loadError().find("again.json: class Inner is defined twice, also in " + folder.dir() + "/timelines/inner.json"),
              std::string::npos);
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
