/*
 * Checks how the question panel types out its message, reacts to taps and clears itself. Prepare
 * takes the arguments, Show starts the typing, a tap completes it, and Hide stops it and empties
 * the text. The context travels as std::any, so a wrong type shows up only at run time. Typing
 * follows engine time, so the tests step frames and read the label in between.
 */
#include "support/DiagnosisFixture.h"

#include "engine/ui/Label.h"

#include <cmath>

namespace mivora::question {
namespace {

using Arguments = QuestionPanel::QuestionArguments;

class QuestionPanelTest : public testing::DiagnosisFixture {
protected:
    void PrepareWith(std::any context) { panel->Prepare(std::move(context)).Subscribe(); }
    void Prepare(const std::string& message) { PrepareWith(std::make_shared<Arguments>(message)); }
    std::string Shown() const {
        std::string text = panel->QuestionMessage()->Text();
        // Long questions gain a line break in the label; without it the text compares directly
        // with the message.
        std::erase(text, '\n');
        return text;
    }
    // Characters shown, counting each UTF-8 sequence once.
    int ShownCharacters() const {
        int count = 0;
        for (unsigned char c : Shown()) {
            // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of a
            // sequence counts: the three bytes E3 81 82 of あ add one.
            count += (c & 0xC0) != 0x80;
        }
        return count;
    }
    engine::Button* PanelButton() const { return panel->GetEntity().GetComponent<engine::Button>(); }
};

TEST_F(QuestionPanelTest, ThirtyCharactersTypeOutInThreeSecondsAtAConstantRate) {
    Build();
    const std::string message = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
    Prepare(message);
    // Show delivers on the update at which the typing starts, before any character is shown.
    double start = -1.0;
    int charactersWhenShown = -1;
    auto s = panel->Show().Subscribe([&](const rx::Unit&) {
        start = engine->Time();
        charactersWhenShown = ShownCharacters();
    });
    double fullAt = -1.0;
    double worst = 0.0;
    // 400 frames are over six seconds, twice the time expected; the limit only ends the loop if
    // the text never completes.
    for (int frame = 0; frame < 400 && fullAt < 0.0; ++frame) {
        Step();
        if (start >= 0.0) {
            int count = ShownCharacters();
            // At 1.25 seconds 12.5 characters are due, so a count from 11 to 14 is within the
            // limit of 1.5.
            worst = std::max(worst, std::abs(count - (engine->Time() - start) * 10.0));
        }
        if (Shown() == message) {
            fullAt = engine->Time() - start;
        }
    }
    EXPECT_EQ(charactersWhenShown, 0);
    // Text changes only on an update, hence one frame of tolerance.
    EXPECT_NEAR(fullAt, 3.0, 1.0 / 60.0 + 1e-6);
    EXPECT_LE(worst, 1.5) << "every moment shows ten characters a second";
}

TEST_F(QuestionPanelTest, ATapShowsTheWholeQuestionAndTheNextOnlySounds) {
    Build();
    Tap(PanelButton()); // nothing to complete yet: only the sound
    EXPECT_EQ(ClickSounds(), 1u);
    Prepare("あなたの性別はどちらですか？");
    auto s = panel->Show().Subscribe();
    RunFor(0.3);
    // In 0.3 seconds about three of the 14 characters can appear, so the tap lands while typing is
    // under way.
    ASSERT_LT(ShownCharacters(), 14);
    Tap(PanelButton());
    Step();
    EXPECT_EQ(Shown(), "あなたの性別はどちらですか？");
    Tap(PanelButton());
    RunFor(0.5);
    EXPECT_EQ(Shown(), "あなたの性別はどちらですか？");
    EXPECT_EQ(ClickSounds(), 3u);
}

TEST_F(QuestionPanelTest, HideClearsTheTextAndTheNextQuestionTypesFromItsStart) {
    Build();
    Prepare("ひとつめのしつもん");
    auto first = panel->Show().Subscribe();
    RunFor(0.5);
    panel->Hide().Subscribe();
    // No frame has run since Hide was called, so the text must be cleared at once.
    EXPECT_EQ(Shown(), "");
    // Nine characters need 0.9 seconds, so typing that had gone on would be visible by now.
    RunFor(1.5);
    EXPECT_EQ(Shown(), "") << "the typing was stopped, not finished";
    Prepare("ふたつめ");
    auto second = panel->Show().Subscribe();
    // At a tenth of a second per character, 0.15 seconds shows exactly one.
    RunFor(0.15);
    EXPECT_EQ(Shown(), "ふ");
    RunFor(0.5);
    EXPECT_EQ(Shown(), "ふたつめ");
}

TEST_F(QuestionPanelTest, AContextThatIsNotQuestionArgumentsLeavesThePanelEmpty) {
    Build();
    Prepare("まえのしつもん");
    auto s = panel->Show().Subscribe();
    RunFor(1.0);
    // Any type fits into std::any; this one must also remove the former question instead of
    // leaving it on the panel.
    PrepareWith(std::string("まちがい"));
    EXPECT_EQ(panel->Args(), nullptr);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(folder.log->Count("QuestionPanel was prepared without QuestionArguments; it stays empty."), 1);
    bool shown = false;
    // Show still delivers with nothing to type, so a caller waiting for it can carry on.
    auto again = panel->Show().Subscribe([&](const rx::Unit&) { shown = true; });
    RunFor(0.5);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Shown(), "");
}

} // namespace
} // namespace mivora::question
