/*
 * Types text into a label through tweens and checks what is visible after each step. Label stands
 * in for the screen text and keeps a history of writes, so tests can judge the steps between as
 * well as the result. TypedText is also tested directly, since its slices decide which partial
 * texts are allowed while markup is being typed. Progress is counted in UTF-16 units of visible
 * text, and tags count for nothing.
 */
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mivora::tween {
namespace {

using testing::TweenFrames;

struct Label {
    std::string text;
    std::vector<std::string> shown;
    // Both accessors hold this, so a Label must stay in place for as long as its tween can run.
    std::function<std::string()> Getter() {
        return [this] { return text; };
    }
    std::function<void(const std::string&)> Setter() {
        return [this](const std::string& t) {
            text = t;
            shown.push_back(t);
        };
    }
};

int CountChars(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the first byte
        // of a character counts: あ is three bytes but adds 1.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

TEST(TextTweenTest, ThirtyCharactersAtOneTenthOfASecondTakeThreeSecondsAtAConstantRate) {
    TweenFrames frames;
    const std::string message =
        "あなたは休みの日に外へ出かけるほうが好きですか？それとも家で"; // 30 characters
    ASSERT_EQ(CountChars(message), 30);
    Label label;
    // -1 cannot be a count, so a 0 later proves that OnPlay ran and that it ran before any
    // character was shown.
    int playedAt = 0, shownWhenPlayed = -1, completedAt = 0;
    auto typing = ToText(label.Getter(), label.Setter(), message, 0.1f * 30);
    typing->SetEase(EaseType::Linear)
        .OnPlay([&] {
            playedAt = frames.FrameNumber();
            shownWhenPlayed = CountChars(label.text);
        })
        .OnComplete([&] { completedAt = frames.FrameNumber(); });
    for (int frame = 1; frame <= 200; ++frame) {
        frames.Frame();
        // Integer division holds the count between steps: frame 17 still shows 2 characters, frame
        // 18 shows 3. The cap covers the frames after 180.
        int expected = std::min(frame / 6, 30); // one character every 0.1 s = 6 frames
        ASSERT_EQ(CountChars(label.text), expected) << "frame " << frame;
    }
    EXPECT_EQ(playedAt, 1);
    EXPECT_EQ(shownWhenPlayed, 0);
    EXPECT_EQ(completedAt, 180);
    EXPECT_EQ(label.text, message);
}

TEST(TextTweenTest, SlicesNeverShowATagHalfWrittenAndAlwaysCloseWhatTheyOpen) {
    struct Case {
        std::string text;
        bool rich;
        int from, to;
        std::string expected;
    };
    const std::string rich = "<b>あい</b>う<color=#ff0000>えお</color>";
    // The range is half open and counts visible units. A slice that starts inside a tag opens it
    // again, and one that stops inside closes it, even where the text never does. Unknown tags
    // such as <x> are plain text, so "a<x>" is 4 units. A cut through the middle of a surrogate
    // pair leaves the whole character out.
    const Case cases[] = {
        {rich, true, 0, 0, ""},
        {rich, true, 0, 1, "<b>あ</b>"},
        {rich, true, 0, 2, "<b>あい</b>"},
        {rich, true, 0, 3, "<b>あい</b>う"},
        {rich, true, 0, 4, "<b>あい</b>う<color=#ff0000>え</color>"},
        {rich, true, 0, 5, rich},
        {rich, true, 1, 5, "<b>い</b>う<color=#ff0000>えお</color>"},
        {rich, true, 4, 5, "<color=#ff0000>お</color>"},
        {"<size=40><b>大</b></size>小", true, 0, 1, "<size=40><b>大</b></size>"},
        {"<b>ab", true, 0, 1, "<b>a</b>"},
        {"<b>ab", false, 0, 2, "<b"},
        {"a<x>b<b", true, 0, 4, "a<x>"},
        {"a😀b", true, 0, 2, "a"},
        {"a😀b", true, 0, 3, "a😀"},
        {"1 < 2 > 0", true, 0, 5, "1 < 2"},
    };
    for (const auto& c : cases) {
        TypedText typed(c.text, c.rich);
        EXPECT_EQ(typed.Slice(c.from, c.to), c.expected) << c.text << " [" << c.from << ", " << c.to << ")";
    }
    EXPECT_EQ(TypedText(rich, true).Units(), 5);
    EXPECT_EQ(TypedText("a😀b", true).Units(), 4) << "a character outside the basic plane is two UTF-16 units";
}

TEST(TextTweenTest, TypingRichTextShowsOnlyWholeTagsAndTakesNoTimeForThem) {
    TweenFrames frames;
    Label label;
    const std::string message = "<b>あい</b>う<color=#ff0000>えお</color>";
    ToText(label.Getter(), label.Setter(), message, 0.5f)->SetEase(EaseType::Linear);
    frames.Frames(40);
    // With 5 units there are 6 permitted texts, from the empty one to the full message.
    std::set<std::string> allowed;
    TypedText typed(message, true);
    for (int units = 0; units <= typed.Units(); ++units) {
        allowed.insert(typed.Slice(0, units));
    }
    // 40 frames ran but only 6 writes came, so the label is written when its text changes and not
    // on each frame.
    EXPECT_EQ(label.shown.size(), 6u) << "one write per character, plus the start";
    for (const auto& text : label.shown) {
        EXPECT_TRUE(allowed.count(text)) << text;
    }
    EXPECT_EQ(label.text, message);
}

TEST(TextTweenTest, TypesFromTheCurrentTextTowardsTheTarget) {
    TweenFrames frames(0.1f);
    Label label;
    label.text = "abcd";
    ToText(label.Getter(), label.Setter(), "XY", 0.2f)->SetEase(EaseType::Linear);
    frames.Frames(3);
    // Typed units replace the old ones from the left: after 0.1 s, one new unit is followed by the
    // old text from its second. At the end the rest of the old text goes, although it was longer,
    // and the third frame writes nothing.
    EXPECT_EQ(label.shown, (std::vector<std::string>{"Xbcd", "XY"}));
}

TEST(TextTweenTest, CompletingShowsTheWholeTextAndKillingLeavesWhatIsShown) {
    TweenFrames frames;
    Label a, b;
    auto first = ToText(a.Getter(), a.Setter(), "こんにちは", 0.5f);
    auto second = ToText(b.Getter(), b.Setter(), "こんにちは", 0.5f);
    first->SetEase(EaseType::Linear);
    second->SetEase(EaseType::Linear);
    // 12 frames are 0.2 s, enough for 2 of the 5 characters. The 30 frames after that would finish
    // the killed tween if it were still running.
    frames.Frames(12);
    first->Complete();
    second->Kill();
    frames.Frames(30);
    EXPECT_EQ(a.text, "こんにちは");
    EXPECT_EQ(b.text, "こん");
}

TEST(TextTweenTest, AfterEachChangeItTellsTheTextTheNextChangeWillShow) {
    TweenFrames frames;
    Label label;
    label.text = "xyz1";
    std::vector<std::string> hints;
    auto typing = ToText(label.Getter(), label.Setter(), "あい<b>う</b>", 0.3f, true);
    typing->SetEase(EaseType::Linear);
    // Attached before the first frame, so the hint that follows the very first write is caught
    // too.
    typing->OnUpcoming([&](const std::string& next) { hints.push_back(next); });
    for (int frame = 0; frame < 40; ++frame) {
        frames.Frame();
    }
    ASSERT_EQ(label.text, "あい<b>う</b>");
    // Every hint is what the next change showed; the last change has none after it.
    ASSERT_EQ(hints.size() + 1, label.shown.size());
    for (std::size_t i = 0; i < hints.size(); ++i) {
        EXPECT_EQ(hints[i], label.shown[i + 1]) << i;
    }
    EXPECT_EQ(label.shown.front(), "xyz1") << "nothing typed yet: the old text stands";
}

} // namespace
} // namespace mivora::tween
