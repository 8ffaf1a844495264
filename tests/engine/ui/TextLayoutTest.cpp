/*
 * Checks line breaking, rich text and line metrics with a measurer whose widths are simple
 * arithmetic, so no font is needed. ParseRichText turns a string into styled runs, and Layout
 * breaks these into lines of positioned pieces within a given width. The tests compare the joined
 * text of the lines, the styles of the runs, or the computed heights and offsets.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivora::engine {
namespace {

// Every character is 10 pixels wide (ASCII 5), so line contents follow from the rules alone.
class FixedMeasurer : public TextLayout::Measurer {
public:
    float Width(std::string_view utf8, const TextLayout::Style& style) override {
        float width = 0.0f;
        for (char c : utf8) {
            auto u = static_cast<unsigned char>(c);
            // Only the lead byte of a multi-byte character adds width; its continuation bytes add
            // 0, so "あ" counts 10 and not 30.
            width += u < 0x80 ? 5.0f : (u & 0xc0) == 0xc0 ? 10.0f : 0.0f;
        }
        // Widths hold for size 10 and grow with the style: at size 20 "あ" is 20 wide.
        return width * static_cast<float>(style.size) / 10.0f;
    }
    float Ascent(const TextLayout::Style& style) override { return static_cast<float>(style.size); }
    float LineHeight(const TextLayout::Style& style) override {
        return static_cast<float>(style.size) * 1.5f;
    }
};

// Joins the pieces of each line, so a test sees the breaks without caring how a line is divided
// into pieces. An empty line stays in the list as an empty string.
std::vector<std::string> Lines(const TextLayout::Result& result) {
    std::vector<std::string> lines;
    for (const auto& line : result.lines) {
        std::string text;
        for (const auto& piece : line.pieces) {
            text += piece.text;
        }
        lines.push_back(text);
    }
    return lines;
}

// Size 10 keeps the measurer's widths as they are, and spacing 1 leaves the line height alone.
TextLayout::Result LayOut(const std::string& text, float width) {
    FixedMeasurer measurer;
    TextLayout::Style style{false, 10, 0};
    return TextLayout::Layout(TextLayout::ParseRichText(text, style), width, 1.0f, measurer);
}

TEST(TextLayoutTest, JapaneseLinesBreakBetweenCharactersButNeverAgainstTheRules) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"あいうえおかきく", 50, {"あいうえお", "かきく"}},
        // A closing mark never starts a line: the character before it moves down with it.
        {"あいうえお。かき", 50, {"あいうえ", "お。かき"}},
        {"あいうえお、かき", 50, {"あいうえ", "お、かき"}},
        {"あいうえお！？", 50, {"あいうえ", "お！？"}},
        {"あいうえ「か」", 50, {"あいうえ", "「か」"}},
        {"あいうえおー", 50, {"あいうえ", "おー"}},
        {"あいうえおっ", 50, {"あいうえ", "おっ"}},
        {"アイウエオャ", 50, {"アイウエ", "オャ"}},
        {"あいう（え）お", 50, {"あいう", "（え）お"}},
        {"あいうえ』お", 40, {"あいう", "え』お"}},
        // An opening mark never ends a line.
        {"あいうえ『おか』", 50, {"あいうえ", "『おか』"}},
        // Words stay whole and the space where a line breaks is dropped.
        {"hello world again", 50, {"hello", "world", "again"}},
        {"hello world again", 60, {"hello world", "again"}},
        {"あいうhello", 50, {"あいう", "hello"}},
        {"あい\nう", 50, {"あい", "う"}},
        {"あ\n\nい", 50, {"あ", "", "い"}},
    };
    // At width 50 five kana fill a line. In "あいうえお。かき" the mark would come sixth and start the
    // next line, so "お" moves down with it. "hello world" needs 11 * 5 = 55, which breaks at 50
    // and fits at 60.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = LayOut(c.text, c.width);
        EXPECT_EQ(Lines(result), c.lines);
        EXPECT_FALSE(result.overflowsWidth);
        for (const auto& line : result.lines) {
            EXPECT_LE(line.width, c.width);
        }
    }
}

TEST(TextLayoutTest, AnUnbreakablePieceWiderThanTheLineBreaksAnywayAndSaysSo) {
    // Sixteen letters need 80, so the word is cut after the eighth, where the 40 is used up, and
    // the result reports the overflow.
    auto result = LayOut("abcdefghijklmnop", 40);
    EXPECT_TRUE(result.overflowsWidth);
    EXPECT_EQ(Lines(result), (std::vector<std::string>{"abcdefgh", "ijklmnop"}));
    // A negative width means no limit: ten characters stay on one line of 100.
    auto unlimited = LayOut("あいうえおかきくけこ", -1);
    EXPECT_EQ(unlimited.lines.size(), 1u);
    EXPECT_FLOAT_EQ(unlimited.width, 100.0f);
}

TEST(TextLayoutTest, RichTextTagsStyleTheirRunsAndMalformedTagsStayAsText) {
    TextLayout::Style base{false, 20, 0x112233};
    // Nested tags add to the style around them and closing a tag brings that style back: "c" is
    // red and still bold, "d" is size 40 but no longer bold, and "e" has the base style again.
    auto runs = TextLayout::ParseRichText("a<b>b<color=#ff0000>c</color></b><size=40>d</size>e", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].style, base);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.rgb, 0xff0000u);
    EXPECT_EQ(runs[3].style.size, 40);
    EXPECT_FALSE(runs[3].style.bold);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_EQ(runs[4].style, base);

    // Anything that is not a complete known tag must come back unchanged, including a colour
    // without a hex value, an empty size and a closing tag that nothing opened.
    for (const char* kept : {"1 < 2 > 0", "<color=red>x", "<size=>x", "<i>x</i>", "x</b>", "<b"}) {
        EXPECT_EQ(TextLayout::StripTags(kept), kept);
    }
    EXPECT_EQ(TextLayout::StripTags("<color=#00FF00>緑</color>の<b>文字</b>"), "緑の文字");
}

TEST(TextLayoutTest, LineHeightsFollowTheLargestStyleAndTheSpacing) {
    FixedMeasurer measurer;
    TextLayout::Style style{false, 10, 0};
    auto runs = TextLayout::ParseRichText("あ<size=20>い</size>\nう", style);
    // The first line takes its height from size 20: 20 * 1.5 * 2 = 60. The second has size 10 and
    // gives 30, so it starts at 60 and the total is 90.
    auto result = TextLayout::Layout(runs, 100, 2.0f, measurer);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_FLOAT_EQ(result.lines[0].height, 60.0f);
    EXPECT_FLOAT_EQ(result.lines[0].ascent, 20.0f);
    EXPECT_FLOAT_EQ(result.lines[1].top, 60.0f);
    EXPECT_FLOAT_EQ(result.height, 90.0f);
    // The piece in size 20 starts where the "あ" of size 10 ends.
    EXPECT_FLOAT_EQ(result.lines[0].pieces[1].x, 10.0f);
}

} // namespace
} // namespace mivora::engine
