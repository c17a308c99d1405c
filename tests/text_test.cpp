// Text fields: lines broken to fit their box, aligned in it, spaced by the
// content's line height, drawn in the content's colour and tapped where shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/text.h"
#include "tests/fixture.h"

using eng::TextStyle;

namespace {

TextStyle wrapped(float w, float size = 48, float lineHeight = 0) {
    TextStyle st;
    st.size = size;
    st.boxW = w;
    st.boxH = 0;
    st.wrap = true;
    st.lineHeight = lineHeight;
    return st;
}

float widthOf(const std::string& line, const TextStyle& like) {
    TextStyle one = like;
    one.wrap = false;
    return eng::layoutText(one, line).width;
}

std::string joined(const std::vector<std::string>& lines, const char* sep) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? sep : "") + lines[i];
    return out;
}

TEST(TextLayout, LinesHoldAsManyWordsAsFitTheBox) {
    const std::string text = "Each player places eight monsters on the board, one after the other, and claims the cells around them.";
    TextStyle st = wrapped(500);
    eng::TextLayout lay = eng::layoutText(st, text);
    ASSERT_GT(lay.lines.size(), 2u);
    EXPECT_EQ(joined(lay.lines, " "), text);  // no word lost or split
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        EXPECT_LE(widthOf(lay.lines[i], st), 500) << lay.lines[i];
        // Greedy: the next line's first word would not have fitted here.
        if (i + 1 < lay.lines.size()) {
            std::string next = lay.lines[i + 1].substr(0, lay.lines[i + 1].find(' '));
            EXPECT_GT(widthOf(lay.lines[i] + " " + next, st), 500) << lay.lines[i];
        }
    }
    EXPECT_FLOAT_EQ(lay.height, lay.lineHeight * static_cast<float>(lay.lines.size()));
    EXPECT_GT(lay.lineHeight, 48 * 0.9);  // the font's own spacing
    EXPECT_FLOAT_EQ(eng::layoutText(wrapped(500, 48, 80), text).lineHeight, 80);
}

TEST(TextLayout, NewlinesLongWordsAndSingleLinesBreakAsShown) {
    struct Case { std::string text; TextStyle style; std::vector<std::string> lines; };
    TextStyle single = wrapped(100);
    single.wrap = false;
    const Case cases[] = {
        {"Credits\n\nMusic and art", wrapped(1000), {"Credits", "", "Music and art"}},
        {"a b", single, {"a b"}},
        {"a very long line that is never wrapped", single, {"a very long line that is never wrapped"}},
        {"", wrapped(300), {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::layoutText(c.style, c.text).lines, c.lines) << c.text;

    // A word wider than the box goes on in pieces, each within the box, and
    // letters of more than one byte are never cut.
    TextStyle narrow = wrapped(150);
    const std::string word = "Überraschungsmonsterkäfigtür";
    eng::TextLayout lay = eng::layoutText(narrow, word);
    ASSERT_GT(lay.lines.size(), 1u);
    EXPECT_EQ(joined(lay.lines, ""), word);
    for (auto& l : lay.lines) {
        EXPECT_LE(widthOf(l, narrow), 150) << l;
        EXPECT_NE(static_cast<unsigned char>(l[0]) & 0xc0, 0x80u) << "a line starts inside a letter";
    }
}

// A page of text as the how-to and credits pages show it.
struct TextPage : ::testing::Test {
    ContentFolder content;
    std::unique_ptr<eng::Platform> p;
    eng::PiecePtr page;
    void load(const std::string& textJson) {
        content.timeline(R"({"class": "Page", "frames": 1, "spans": [{"name": "body", "from": 1, "text": )" + textJson +
                         R"(, "keys": [{"f": 1, "x": 100, "y": 200}]}]})");
        eng::PlatformOptions o;
        o.contentDir = content.dir();
        o.headlessWidth = 540;  // half the stage's size
        o.headlessHeight = 960;
        p = eng::makeHeadlessPlatform(o);
        auto clip = p->content->make("Page");
        p->stage.root().addChild(clip);
        page = clip->child("body");
        ASSERT_TRUE(page);
        p->present();
    }
    // Whether anything but the empty stage was drawn in a stage rectangle.
    bool ink(float x0, float y0, float x1, float y1) {
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2)
                if (p->renderer()->pixelAt(x, y) != 0xff181424) return true;
        return false;
    }
};

TEST_F(TextPage, WrappedTextTakesTapsOnAllItsLinesAndGrowsWithItsText) {
    load(R"({"size": 40, "w": 600, "h": 0, "wrap": true, "lineHeight": 100, "value": "short"})");
    EXPECT_FLOAT_EQ(page->height(), 100);
    EXPECT_EQ(p->stage.pieceAt(400, 250), page.get());
    EXPECT_EQ(p->stage.pieceAt(400, 350), nullptr);

    // Four lines: the text now reaches down to 200 + 400, and takes taps there.
    page->setText("one\ntwo\nthree\nfour");
    EXPECT_FLOAT_EQ(page->height(), 400);
    EXPECT_EQ(p->stage.pieceAt(400, 580), page.get());
    EXPECT_EQ(p->stage.pieceAt(400, 620), nullptr);
    EXPECT_EQ(p->stage.pieceAt(750, 250), nullptr);  // beside the box
}

TEST_F(TextPage, LinesAreDrawnAtTheLineHeightInTheContentsColourAndAlignment) {
    load(R"({"size": 40, "color": "#ff2000", "w": 800, "h": 0, "wrap": true, "lineHeight": 150, "align": 1, "valign": -1,
             "value": "Tap\nhere"})");
    // Right-aligned at the top of the box: each line ends at the box's right
    // edge (x 900), its letters in the middle of its 150 units (line 1 at 255
    // to 295, line 2 at 405 to 445).
    EXPECT_TRUE(ink(780, 250, 900, 300));
    EXPECT_FALSE(ink(100, 200, 700, 500));
    EXPECT_FALSE(ink(100, 300, 900, 400));  // the gap between the lines
    EXPECT_TRUE(ink(780, 400, 900, 450));
    EXPECT_FALSE(ink(100, 460, 900, 560));

    // The ink is the content's colour.
    uint32_t reddest = 0;
    for (float y = 250; y < 300; y += 1)
        for (float x = 780; x < 900; x += 1) {
            uint32_t px = p->renderer()->pixelAt(x, y);
            if (((px >> 16) & 0xff) > ((reddest >> 16) & 0xff)) reddest = px;
        }
    EXPECT_GT((reddest >> 16) & 0xff, 0xe0u);
    EXPECT_LT((reddest >> 8) & 0xff, 0x40u);
    EXPECT_LT(reddest & 0xff, 0x30u);

    // A new text is drawn in place of the old one.
    page->setText("Tap");
    p->present();
    EXPECT_FALSE(ink(100, 400, 900, 450));
}

}  // namespace
