/*
 * Measures the built question screen: whether each control has enough buttons, whether texts fit
 * their labels, and whether buttons keep clear of each other, the question frame and the banner.
 * SetUp puts the shipped tables in place of the fixture's, and Build() then creates the screen, so
 * the tables have to be written first. Text checks write into the real labels and ask for
 * overflow; placement checks show a control, wait until it reports that it is in place, and read
 * its corners.
 */
#include "support/DiagnosisFixture.h"

#include "engine/ui/Label.h"
#include "question/BalancedLines.h"
#include "question/QuestionScene.h"
#include "windows/MessageWindow.h"

#include <map>

namespace mivora::question {
namespace {

// The question screen as the layout builds it, checked against every text the shipped tables
// and the screen itself can put on it.
class QuestionSceneLayoutTest : public testing::DiagnosisFixture {
protected:
    // Stays null until the "Window" scene is loaded; only the message window test does that.
    windows::MessageWindow* window = nullptr;

    // The base set-up comes first because WriteTable relies on what it prepares. A table that
    // can't be read is a fatal failure, so the test body is then not run at all.
    void SetUp() override {
        DiagnosisFixture::SetUp();
        for (const char* table : {"MQuestions", "MAnswers"}) {
            auto text =
                engine::Files::ReadAll(std::string(MIVORA_SOURCE_ASSETS) + "/MasterData/" + table + ".json");
            ASSERT_TRUE(text.has_value());
            WriteTable(table, *text);
        }
    }

    // Shows the control with `count` answers and returns the rectangles of its buttons once in place.
    std::vector<std::array<Vector2, 4>> Placed(AnswerController* control, std::size_t count) {
        // The answers are left empty because only their number decides where the buttons go.
        AnswerController::AnswerListArguments args;
        for (std::size_t i = 0; i < count; ++i) {
            args.Answers().emplace_back();
        }
        bool shown = false;
        auto s = control->Show(args).Subscribe([&](const rx::Unit&) { shown = true; });
        // A timeout is recorded as a failure but does not stop the helper, so corners measured
        // after one may belong to buttons still on their way.
        EXPECT_TRUE(RunUntil([&] { return shown; }, 3.0));
        std::vector<std::array<Vector2, 4>> corners;
        // The corners are read between Show and Hide, the only time at which the buttons stand at
        // their final places. The control needs at least `count` panels.
        for (std::size_t i = 0; i < count; ++i) {
            corners.push_back(
                control->AnswerPanels()[i]->GetEntity().GetComponent<engine::Rectangle>()->CanvasCorners());
        }
        bool hidden = false;
        auto h = control->Hide().Subscribe([&](const rx::Unit&) { hidden = true; });
        EXPECT_TRUE(RunUntil([&] { return hidden; }, 3.0));
        return corners;
    }
};

TEST_F(QuestionSceneLayoutTest, EveryControlHasTheButtonsItsLayoutNeeds) {
    Build();
    std::map<std::int32_t, std::size_t> answersPerQuestion;
    for (const auto& answer : *masterdata::MasterDataManager::Instance().MAnswers()) {
        ++answersPerQuestion[answer.MQuestionId()];
    }
    std::size_t longest = 0;
    for (const auto& [question, count] : answersPerQuestion) {
        longest = std::max(longest, count);
    }
    EXPECT_EQ(two->AnswerPanels().size(),
              AnswerController::RequiredPanels(AnswerController::AnswerTypes::Two));
    EXPECT_EQ(twelve->AnswerPanels().size(),
              AnswerController::RequiredPanels(AnswerController::AnswerTypes::Twelve));
    // The control for four also takes table questions of other lengths, so it needs as many
    // buttons as the longest one: five answers would need five panels, while a longest of three
    // still needs four. The other two controls serve one fixed count, hence the exact comparison
    // above.
    EXPECT_GE(four->AnswerPanels().size(), std::max<std::size_t>(longest, 4));
    for (auto [control, type] : {std::pair{two, AnswerController::AnswerTypes::Two},
                                 std::pair{four, AnswerController::AnswerTypes::Four},
                                 std::pair{twelve, AnswerController::AnswerTypes::Twelve}}) {
        EXPECT_EQ(control->AnswerType(), type) << control->GetEntity().Name();
        for (std::size_t i = 0; i < control->AnswerPanels().size(); ++i) {
            // The names must follow the order of the list, because index i is taken to be the
            // button called "Answer" plus i.
            EXPECT_EQ(control->AnswerPanels()[i]->GetEntity().Name(), "Answer" + std::to_string(i));
        }
    }
}

TEST_F(QuestionSceneLayoutTest, EveryQuestionAndAnswerFitsItsFrame) {
    Build();
    engine::Label* questionLabel = panel->QuestionMessage();
    // These three questions are not in the table, so they are listed by hand and have to be kept
    // in step with the screen.
    std::vector<std::string> questions = {"あなたの性別はどちらですか？", "あなたは何月生まれですか？",
                                          "あなたの血液型はどれですか？"};
    for (const auto& q : *masterdata::MasterDataManager::Instance().MQuestions()) {
        questions.push_back(q.Description());
    }
    for (const auto& text : questions) {
        // The text goes through BalancedLines, which chooses the line breaks, so overflow is
        // judged on the lines it produces and not on the label's own wrapping.
        BalancedLines::SetText(*questionLabel, text);
        EXPECT_FALSE(questionLabel->Overflows()) << text;
    }

    std::map<std::int32_t, std::vector<std::string>> answers;
    for (const auto& answer : *masterdata::MasterDataManager::Instance().MAnswers()) {
        answers[answer.MQuestionId()].push_back(answer.Description());
    }
    // The fixed answers get ids of their own, which show up in failure messages. An assignment
    // would replace table answers stored under the same id.
    answers[1000] = {"男性", "女性"};
    answers[2000] = {"１月", "２月", "３月", "４月",   "５月",   "６月",
                     "７月", "８月", "９月", "１０月", "１１月", "１２月"};
    answers[3000] = {"A型", "B型", "O型", "AB型"};
    for (const auto& [question, texts] : answers) {
        // The control follows from the number of answers: 2 gives two, 12 gives twelve, and
        // anything else, such as the four blood types or a table question with three answers,
        // gives four.
        AnswerController* control = texts.size() == 2 ? two : texts.size() == 12 ? twelve : four;
        for (const auto& text : texts) {
            // Only the first button is measured, so the result holds for the others as long as all
            // buttons of a control have the same size.
            engine::Label* label = control->AnswerPanels().front()->AnswerMessage();
            BalancedLines::SetText(*label, text);
            EXPECT_FALSE(label->Overflows())
                << question << ": " << text << " on " << control->GetEntity().Name();
            EXPECT_LE(label->Layout().lines.size(), 2u) << text;
        }
    }
}

TEST_F(QuestionSceneLayoutTest, TheMessageWindowHoldsItsTexts) {
    // The builder runs when the scene is loaded, not here, so `window` must not be used before
    // LoadFirstScene below.
    engine->Scenes().RegisterBuilder("Window", [this](engine::Scene scene) {
        window =
            scenes::QuestionSceneLayout::BuildMessageWindow(scenes::UiBuilder::Canvas(scene, "Canvas", 1));
    });
    Build();
    engine->Scenes().LoadFirstScene("Window");
    QuestionScene scene;
    for (const std::string& text : {scene.Message(), QuestionScene::FailureMessage()}) {
        window->MessageLabel()->Text(text);
        EXPECT_FALSE(window->MessageLabel()->Overflows()) << text;
    }
    // The final line break belongs to the text and is part of what has to fit.
    EXPECT_EQ(scene.Message(),
              "お疲れ様でした。\nただいま診断中ですので、動画をご覧になってお待ちください。\n");
    EXPECT_NE(window->CloseButton(), nullptr);
    EXPECT_FALSE(window->GetEntity().ActiveSelf()) << "the window waits hidden";
}

TEST_F(QuestionSceneLayoutTest, ShownButtonsStayApartBetweenTheQuestionAndTheBanner) {
    Build();
    // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards, so this is
    // the line the buttons must stay under.
    float frameBottom = panel->GetEntity().GetComponent<engine::Rectangle>()->CanvasCorners()[0].y;
    // Each control is shown with its full regular count, the tightest case for its layout.
    for (auto [control, count] : {std::pair{two, 2}, std::pair{four, 4}, std::pair{twelve, 12}}) {
        auto corners = Placed(control, static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& c = corners[i];
            std::string name = control->GetEntity().Name() + "/Answer" + std::to_string(i);
            // On the canvas of 640 this leaves x from 32 to 608. Upwards, the buttons may run from
            // 116 to 16 below the question frame.
            EXPECT_GE(c[0].x, 32.0f) << name;
            EXPECT_LE(c[2].x, 640.0f - 32.0f) << name;
            EXPECT_GE(c[0].y, 100.0f + 16.0f) << name << " reaches into the banner strip";
            EXPECT_LE(c[2].y, frameBottom - 16.0f) << name << " reaches into the question frame";
            // Comparing with earlier buttons only is enough, since overlap works both ways; twelve
            // buttons give 66 pairs.
            for (std::size_t k = 0; k < i; ++k) {
                // Two rectangles are apart if one lies wholly to a side of the other. Touching
                // counts as apart: a button ending at x = 300 and one starting at 300 pass.
                bool apart = c[0].x >= corners[k][2].x || c[2].x <= corners[k][0].x ||
                             c[0].y >= corners[k][2].y || c[2].y <= corners[k][0].y;
                EXPECT_TRUE(apart) << name << " overlaps Answer" << k;
            }
        }
    }
}

} // namespace
} // namespace mivora::question
