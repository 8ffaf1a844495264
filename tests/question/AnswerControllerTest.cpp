/*
 * Exercises AnswerController, which shows a question's answers on a fixed set of buttons and
 * delivers the chosen one through ToAnswer(). The tests follow its cycle: Show fills the buttons
 * and brings them in, a tap yields a ResultData of question id and answer id and completes the
 * stream, and Hide takes the buttons away. A tap may come before anyone has subscribed, so its
 * result is held until then. Animations advance only as the fixture steps frames, so the tests run
 * until a callback reports the end.
 */
#include "support/DiagnosisFixture.h"

#include "engine/ui/Label.h"

namespace mivora::question {
namespace {

using Arguments = AnswerController::AnswerListArguments;
using diagnosis::ResultData;

class AnswerControllerTest : public testing::DiagnosisFixture {
protected:
    // Each pair is an answer id and its text, in button order.
    static Arguments Args(std::int32_t questionId,
                          const std::vector<std::pair<std::int32_t, std::string>>& answers) {
        Arguments args;
        args.MQuestionId(questionId);
        for (const auto& [id, text] : answers) {
            AnswerPanel::AnswerArguments entry;
            entry.MAnswerId(id);
            entry.Text(text);
            args.Answers().push_back(entry);
        }
        return args;
    }

    // Shows the answers and runs until every used button has appeared.
    void ShowAndWait(AnswerController* control, Arguments args) {
        bool shown = false;
        auto s = control->Show(std::move(args)).Subscribe([&](const rx::Unit&) { shown = true; });
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return shown; }, 2.0));
    }

    // Forgets earlier results, then subscribes. The returned copy is taken straight afterwards, so
    // it can hold only an answer that was already waiting; later ones arrive in the answers field.
    std::vector<ResultData> Collect(AnswerController* control) {
        answers.clear();
        answerDone = false;
        subscription = control->ToAnswer().Subscribe([this](const ResultData& r) { answers.push_back(r); },
                                                     [this] { answerDone = true; });
        return answers;
    }

    std::vector<ResultData> answers;
    bool answerDone = false;
    rx::Disposable subscription;
};

TEST_F(AnswerControllerTest, TheFirstTapDecidesAndLaterTapsOnlySound) {
    Build();
    ShowAndWait(four, Args(7, {{71, "A型"}, {72, "B型"}, {73, "O型"}}));
    Collect(four);
    // Button 1 carries answer 72, which gives {7, 72}. The tap on button 0 adds a sound but no
    // answer, and the second tap on button 1 adds neither, so three taps make two sounds.
    Tap(ButtonOf(four, 1));
    Tap(ButtonOf(four, 0));
    Tap(ButtonOf(four, 1));
    EXPECT_EQ(answers, (std::vector<ResultData>{{7, 72}}));
    EXPECT_TRUE(answerDone);
    EXPECT_EQ(ClickSounds(), 2u) << "the other button still sounds; the tapped one no longer listens";
}

TEST_F(AnswerControllerTest, ATapWhileTheButtonsSlideInIsHandedToTheLateSubscriber) {
    Build();
    bool shown = false;
    auto s =
        two->Show(Args(5, {{51, "はい"}, {52, "いいえ"}})).Subscribe([&](const rx::Unit&) { shown = true; });
    // One frame is enough for the buttons to listen, while the show is still under way.
    Step();
    Tap(ButtonOf(two, 0));
    ASSERT_FALSE(shown);
    ASSERT_TRUE(RunUntil([&] { return shown; }, 2.0));
    // The subscription starts only now, so {5, 51} can arrive only if the tap was kept.
    Collect(two);
    EXPECT_EQ(answers, (std::vector<ResultData>{{5, 51}}));
    EXPECT_TRUE(answerDone);
}

TEST_F(AnswerControllerTest, AShortListUsesItsButtonsOnlyAndHideTakesThemAllAway) {
    Build();
    ShowAndWait(four, Args(8, {{81, "ひとつめ"}, {82, "ふたつめ"}}));
    std::vector<bool> active;
    for (auto* panel : four->AnswerPanels()) {
        active.push_back(panel->GetEntity().ActiveSelf());
    }
    EXPECT_EQ(active, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(four->AnswerPanels()[1]->AnswerMessage()->Text(), "ふたつめ");

    Collect(four);
    Tap(ButtonOf(four, 0));
    bool hidden = false;
    auto h = four->Hide().Subscribe([&](const rx::Unit&) { hidden = true; });
    // Hide takes several frames; after one step it is still running, so the next tap falls in the
    // middle of it.
    Step();
    Tap(ButtonOf(four, 1)); // during the hide: heard, and changes nothing
    EXPECT_EQ(ClickSounds(), 2u);
    ASSERT_TRUE(RunUntil([&] { return hidden; }, 2.0));
    EXPECT_EQ(answers, (std::vector<ResultData>{{8, 81}}));
    // The loop includes the two buttons this question never used: they too must end as Hid and
    // without listeners.
    for (auto* panel : four->AnswerPanels()) {
        EXPECT_FALSE(panel->GetEntity().ActiveSelf());
        EXPECT_EQ(panel->CurrentStatus(), framework::PanelBase::PanelStatus::Hid) << "every button hides";
        EXPECT_EQ(panel->AnswerButton()->OnClick().Count(), 0u) << "and stops listening";
    }
}

TEST_F(AnswerControllerTest, EachShowStartsAFreshAnswerForItsOwnQuestion) {
    Build();
    ShowAndWait(two, Args(5, {{51, "はい"}, {52, "いいえ"}}));
    Collect(two);
    Tap(ButtonOf(two, 1));
    bool hidden = false;
    auto h = two->Hide().Subscribe([&](const rx::Unit&) { hidden = true; });
    ASSERT_TRUE(RunUntil([&] { return hidden; }, 2.0));

    ShowAndWait(two, Args(6, {{61, "する"}, {62, "しない"}}));
    // A late subscriber is handed a kept answer at once, so a leftover {5, 52} would show up here.
    Collect(two);
    EXPECT_TRUE(answers.empty()) << "the last question's answer does not carry over";
    Tap(ButtonOf(two, 0));
    EXPECT_EQ(answers, (std::vector<ResultData>{{6, 61}}));
}

TEST_F(AnswerControllerTest, AnswersBeyondTheButtonsAreLeftOutWithAnError) {
    Build();
    ShowAndWait(two, Args(9, {{91, "いち"}, {92, "に"}, {93, "さん"}}));
    EXPECT_EQ(two->AnswerPanels()[1]->AnswerMessage()->Text(), "に");
    EXPECT_EQ(
        folder.log->Count("Question 9 has 3 answers but AnswerTwo has 2 buttons: the rest are not shown."),
        1);
}

TEST_F(AnswerControllerTest, SetupPutsEveryButtonAtItsStartingPlace) {
    Build();
    struct Case {
        AnswerController* control;
        std::size_t index;
        Vector2 position;
        float scale;
    };
    const float height = 104.0f; // the column's button height in the layout
    // The column buttons start to the side at full scale, each one height below the last: index 3
    // is at -3 * 104 = -312. The twelve start in place at scale 0, in rows of four, 160 apart
    // across and 171 down. Index 5 is the second in the second row: x = -240 + 160 = -80, y =
    // 170.5 - 171 = -0.5.
    const std::vector<Case> cases = {
        {two, 0, {640.0f, 0.0f}, 1.0f},       {two, 1, {-640.0f, 0.0f}, 1.0f},
        {four, 0, {640.0f, 0.0f}, 1.0f},      {four, 3, {640.0f, -3 * height}, 1.0f},
        {twelve, 0, {-240.0f, 170.5f}, 0.0f}, {twelve, 3, {240.0f, 170.5f}, 0.0f},
        {twelve, 5, {-80.0f, -0.5f}, 0.0f},   {twelve, 11, {240.0f, -171.5f}, 0.0f},
    };
    // The first round checks the places after Build, the second the places after a show followed
    // by Setup.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            auto* panel = c.control->AnswerPanels().at(c.index);
            auto* rect = panel->GetEntity().GetComponent<engine::Rectangle>();
            std::string name = panel->GetEntity().Path() + (round ? " after a show" : "");
            EXPECT_EQ(rect->AnchoredPosition(), c.position) << name;
            EXPECT_EQ(rect->LocalScale().x, c.scale) << name;
            EXPECT_FALSE(panel->GetEntity().ActiveSelf()) << name;
        }
        // Shown and hidden, the buttons are elsewhere until Setup puts them back.
        for (AnswerController* control : {two, four, twelve}) {
            // ShowAndWait leaves the buttons up, so the inactive state that the next round expects
            // comes from Setup.
            ShowAndWait(control, Args(1, {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}));
            control->Setup();
        }
    }
}

} // namespace
} // namespace mivora::question
