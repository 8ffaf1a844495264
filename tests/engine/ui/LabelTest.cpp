/*
 * Checks how Label breaks, measures, draws and caches its text with the real fonts. Layout gives
 * the lines and their pieces, Rendered gives the picture for a pixel density, and pixels read from
 * the screen show the drawn result. Whether a picture was reused is seen by comparing the sprites
 * that Rendered returns, or by their numbers when the picture may have been prepared ahead. Line
 * breaks depend on the installed font, so the tests check rules that hold for any break and not
 * fixed line contents.
 */
#include "UiFixture.h"

#include "engine/Sprite.h"
#include "engine/sdl/Fonts.h"
#include "engine/ui/Label.h"

#include <functional>

namespace mivora::engine {
namespace {

using LabelTest = UiFixture;

// Decodes the first and last code points of a UTF-8 line.
char32_t CodePointAt(const std::string& s, bool last) {
    // The string must not be empty: the first byte is read at once, and s.size() - 1 would wrap
    // around.
    std::size_t i = 0;
    if (last) {
        i = s.size() - 1;
        // Bytes of the form 10xxxxxx continue a character, so stepping back over them finds the
        // lead byte of the last one.
        while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) {
            --i;
        }
    }
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length, and the mask then keeps only its payload bits. For "。" (E3
    // 80 82) the length is 3, E3 & 0x0f gives 3, and the two following bytes add six bits each: 3,
    // 0xc0, 0x3002.
    int length = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0xff >> (length + 1));
    for (int k = 1; k < length; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
    }
    return c;
}

// Closing marks, the long vowel sign and small kana, which must not start a line; the set below
// holds opening brackets, which must not end one.
constexpr std::u32string_view NeverFirst = U"。、！？」』）ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view NeverLast = U"「『（";

// Places the label at the centre of its parent; the parent's entity owns the new child, so the
// returned pointer is only borrowed.
Label* AddLabel(Entity* parent, const std::string& text, Vector2 size) {
    auto* label = parent->CreateChild("Label")->AddComponent<Label>();
    label->Text(text);
    label->GetRectangle().Place({0.5f, 0.5f}, size);
    return label;
}

TEST_F(LabelTest, UsesNotoSansCjk) {
    ASSERT_TRUE(sdl::Fonts::Shared().Available(false));
    ASSERT_TRUE(sdl::Fonts::Shared().Available(true));
    EXPECT_NE(sdl::Fonts::Shared().FileOf(false).find("NotoSansCJK-Regular"), std::string::npos);
    EXPECT_NE(sdl::Fonts::Shared().FileOf(true).find("NotoSansCJK-Bold"), std::string::npos);
}

TEST_F(LabelTest, JapaneseTextStaysInsideItsLabelAndBreaksByTheRules) {
    const std::string text =
        "あなたは周りの人の気持ちにとても敏感で、困っている人を見ると放っておけません。"
        "「ありがとう」と言われることが何よりの喜び！ただし、頑張りすぎには注意しましょう。"
        "ゆっくり休むことも、立派な才能のひとつです。";
    // Different widths move the breaks to different characters, and bold glyphs may measure
    // differently, so each combination tests the rules at other places in the text.
    for (float width : {280.0f, 330.0f, 400.0f, 560.0f}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (bold ? " bold" : " regular"));
            Label* label = AddLabel(canvas, text, {width, 600.0f});
            label->FontSize(26);
            label->FontStyle(bold ? Label::FontStyles::Bold : Label::FontStyles::Regular);
            const auto& layout = label->Layout();
            EXPECT_FALSE(label->Overflows());
            ASSERT_GT(layout.lines.size(), 1u);
            for (const auto& line : layout.lines) {
                // A line can consist of several pieces, so they are joined before its first and
                // last characters are looked at.
                std::string joined;
                for (const auto& piece : line.pieces) {
                    joined += piece.text;
                }
                ASSERT_FALSE(joined.empty());
                EXPECT_LE(line.width, width) << joined;
                EXPECT_EQ(NeverFirst.find(CodePointAt(joined, false)), std::u32string_view::npos) << joined;
                EXPECT_EQ(NeverLast.find(CodePointAt(joined, true)), std::u32string_view::npos) << joined;
            }
            // Only the height shrinks, so the line breaks stay the same and the overflow comes
            // from the number of lines.
            label->GetRectangle().SizeDelta({width, 60.0f});
            EXPECT_TRUE(label->Overflows()) << "more lines than a short label holds";
        }
    }
    // At this width the label is tall enough, so the overflow reported here is that of the width.
    Label* word = AddLabel(canvas, "Supercalifragilisticexpialidocious", {120.0f, 200.0f});
    EXPECT_TRUE(word->Overflows()) << "a word that cannot break";
}

TEST_F(LabelTest, ThePictureIsMadeAgainOnlyWhenWhatItShowsChanges) {
    Label* label = AddLabel(canvas, "こんにちは", {300.0f, 100.0f});
    Vector2 offset;
    auto first = label->Rendered(1.0f, offset);
    ASSERT_NE(first, nullptr);
    // Getting the same sprite back means the picture was reused; a new one would compare unequal
    // even with equal pixels.
    EXPECT_EQ(label->Rendered(1.0f, offset), first);
    label->Alpha(0.5f);
    EXPECT_EQ(label->Rendered(1.0f, offset), first) << "alpha is applied when drawing";
    label->GetRectangle().AnchoredPosition({30.0f, 40.0f});
    EXPECT_EQ(label->Rendered(1.0f, offset), first) << "moving does not redraw";
    label->Text("こんにちは");
    EXPECT_EQ(label->Rendered(1.0f, offset), first) << "the same text";
    std::vector<std::function<void()>> changes = {
        [&] { label->Text("こんばんは"); },
        [&] { label->Color(Color::FromHex(0xff0000)); },
        [&] { label->FontSize(40); },
        [&] { label->FontStyle(Label::FontStyles::Bold); },
        [&] {
            label->GetRectangle().SizeDelta({120.0f, 100.0f});
        },
    };
    // Each change is compared with the picture just before it, as the changes add up on one label.
    auto previous = first;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        auto next = label->Rendered(1.0f, offset);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, previous) << "change " << i;
        previous = next;
    }
    // The density is part of what the picture depends on, although nothing on the label has
    // changed.
    EXPECT_NE(label->Rendered(2.0f, offset), previous) << "another pixel density";
}

TEST_F(LabelTest, DrawsItsTextInItsColourWhereTheAlignmentPutsIt) {
    AddImage(canvas, "White", Color::FromHex(0xffffff), {320.0f, 568.0f}, {640.0f, 1136.0f});
    // The label covers x 20..620 and y 418..718 on screen. The 120-pixel square is centred near x
    // 320 at first, so x 60 is still white, and aligned left it moves over x 80.
    Label* label = AddLabel(canvas, "■", {600.0f, 300.0f});
    label->FontSize(120);
    label->Color(Color::FromHex(0x1f2a44));
    label->Alignment(Label::Alignments::MiddleCenter);
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0x1f2a44));
    EXPECT_TRUE(NearColor(PixelAt(60, 568), 0xffffff));
    label->Alignment(Label::Alignments::MiddleLeft);
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xffffff));
    EXPECT_TRUE(NearColor(PixelAt(80, 568), 0x1f2a44));
    label->Alignment(Label::Alignments::UpperRight);
    // Aligned to the upper right, the square lies near x 500..620 just below y 418. The pixel 90
    // above the middle, y 478, hits it, while y 658 is below it.
    EXPECT_TRUE(NearColor(PixelAt(560, 568 - 90), 0x1f2a44));
    EXPECT_TRUE(NearColor(PixelAt(560, 568 + 90), 0xffffff));
}

TEST_F(LabelTest, TheUpcomingTextIsDrawnInALaterFrameAndTakenUpOnlyWhileItStillFits) {
    struct Case {
        const char* what;
        std::function<void(Label&)> between; // after the upcoming picture was made
        std::string text;                    // then set
        // True when the picture shown must be the one prepared ahead, false when it has to be made
        // after the text is set.
        bool madeBefore;
    };
    const Case cases[] = {
        {"the upcoming text", [](Label&) {}, "こんに", true},
        {"another text", [](Label&) {}, "こんば", false},
        {"the upcoming text in a new colour", [](Label& l) { l.Color(Color::FromHex(0xff0000)); }, "こんに",
         false},
        {"the upcoming text in a smaller rectangle",
         [](Label& l) {
             // The narrow rectangle calls for another layout, so a picture prepared at 300 wide
             // must not be taken up.
             l.GetRectangle().SizeDelta({20.0f, 100.0f});
         },
         "こんに", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = AddLabel(canvas, "こん", {300.0f, 100.0f});
        label->Upcoming("こんに");
        Vector2 offset;
        // The first call makes the picture for the current text only; the upcoming one waits for
        // the next call.
        ASSERT_NE(label->Rendered(1.0f, offset), nullptr);
        label->Rendered(1.0f, offset); // a later frame: the upcoming picture is made now
        c.between(*label);
        // Sprites are numbered in the order they are made.
        auto marker = Sprite::Solid(1, 1, 0);
        label->Text(c.text);
        auto shown = label->Rendered(1.0f, offset);
        ASSERT_NE(shown, nullptr);
        // The marker sprite was made between the preparation and the text change. A smaller number
        // than the marker's therefore proves that the picture was ready before, and a larger one
        // that it was made on demand.
        EXPECT_EQ(shown->Id() < marker->Id(), c.madeBefore);
        // Either way, exactly the picture a label made from scratch shows.
        Label* fresh = AddLabel(canvas, c.text, label->GetRectangle().Size());
        fresh->Color(label->Color());
        Vector2 freshOffset;
        auto expected = fresh->Rendered(1.0f, freshOffset);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(shown->PixelWidth(), expected->PixelWidth());
        EXPECT_EQ(shown->Pixels(), expected->Pixels());
        EXPECT_EQ(offset, freshOffset);
        // Both labels leave the canvas before the next case, and the step lets the engine run a
        // frame without them.
        engine->Destroy(&label->GetEntity());
        engine->Destroy(&fresh->GetEntity());
        engine->Step();
    }
}

} // namespace
} // namespace mivora::engine
