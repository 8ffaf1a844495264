#include "support/DiagnosisFixture.h"

#include "cloud/FirebaseConnerctor.h"
#include "engine/ui/Label.h"
#include "rx/UnhandledError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

namespace mivora::question {
namespace {

using Results = QuestionService::Results;

class QuestionServiceTest : public testing::DiagnosisFixture {
protected:
    struct Outcome {
        int values = 0;
        bool completed = false;
        std::shared_ptr<QuestionService::Parameters> parameters;
        std::string error;
    };

    void Start() {
        Build();
        subscription = service->Run().Subscribe(
            [this](const std::shared_ptr<QuestionService::Parameters>& p) {
                ++outcome.values;
                outcome.parameters = p;
            },
            [this](std::exception_ptr e) { outcome.error = rx::ErrorMessage(e); },
            [this] { outcome.completed = true; });
    }

    // Answers by button index, in asking order.
    void AnswerAll(const std::vector<std::size_t>& buttons) {
        for (std::size_t index : buttons) {
            ASSERT_TRUE(Answer(index)) << "question " << asked.size();
        }
    }

    // Every question the panel was prepared with, in order.
    void RecordAsked() {
        onFrame = [this] {
            auto args = panel->Args();
            if (args && (asked.empty() || asked.back() != args->Message())) {
                asked.push_back(args->Message());
            }
        };
    }

    void TearDown() override {
        subscription.Dispose();
        DiagnosisFixture::TearDown();
    }

    rx::Disposable subscription;
    Outcome outcome;
    std::vector<std::string> asked;
};

TEST_F(QuestionServiceTest, AsksEveryStageInOrderAndTranslatesTheAnswers) {
    RecordAsked();
    Start();
    // 女性, １２月, AB型; axis: inner 2, the other answer counts for no side; the craftsman group;
    // Kame 2 + 1 against Penguin 0 + 2... Penguin takes the second animal question's first answer.
    AnswerAll({1, 11, 3, 0, 0, 0, 0, 0});
    RunFor(1.0);

    EXPECT_EQ(asked, (std::vector<std::string>{"あなたの性別はどちらですか？", "あなたは何月生まれですか？",
                                               "あなたの血液型はどれですか？", "じく1", "じく2", "うち1",
                                               "どうぶつ1", "どうぶつ2"}));
    EXPECT_EQ(service->ColorResults(), (Results{{1000, 1002}, {2000, 2012}, {3000, 3004}}));
    EXPECT_EQ(service->AxisResults(), (Results{{11, 111}, {12, 121}}));
    EXPECT_EQ(service->GroupResults(), (Results{{21, 211}}));
    EXPECT_EQ(service->AnimalResults(), (Results{{41, 411}, {42, 421}}));

    // Kame 2 and Penguin 2 tie; Kame's Order is the smaller.
    ASSERT_EQ(outcome.values, 1) << outcome.error;
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.parameters->AnimalType(), masterdata::Constant::AnimalTypes::Kame);
    EXPECT_EQ(outcome.parameters->ColorType(), masterdata::Constant::ColorTypes::Barbel); // 2 + 12 + 3 = 17
    auto record = cloud::FirebaseConnerctor::Instance().Result();
    EXPECT_EQ(record->Gender, 2);
    EXPECT_EQ(record->BirthMonth, 12) << "the month number, not the answer id";
    EXPECT_EQ(record->BloodType, 3) << "AB stands for 3";
    EXPECT_EQ(record->AnimalType, masterdata::Constant::AnimalTypes::Kame);
    EXPECT_EQ(record->ColorType, masterdata::Constant::ColorTypes::Barbel);
    EXPECT_FALSE(record->UUserId.has_value());

    // The axis questions are logged as they are in the table, every number an integer.
    EXPECT_EQ(folder.log->Count(
                  R"([{"Id":11,"ResultType":1,"MAnimalAxisId":0,"MAnimalGroupId":0,"Description":"じく1"},)"
                  R"({"Id":12,"ResultType":2,"MAnimalAxisId":0,"MAnimalGroupId":0,"Description":"じく2"}])"),
              1);
    EXPECT_FLOAT_EQ(panel->ProgressBar()->CurrentQuestionValue(), 8.0f);
}

TEST_F(QuestionServiceTest, TheOuterAxisAsksItsOwnGroupQuestions) {
    RecordAsked();
    Start();
    // B型 leans outward: inner 0, outer 1 + 1.
    AnswerAll({0, 0, 1, 1, 1, 0});
    EXPECT_EQ(asked.at(5), "そと1");
    EXPECT_EQ(service->GroupResults(), (Results{{31, 311}}));
    EXPECT_EQ(asked.size(), 6u) << "the king group has no animal questions here";
    RunFor(1.0);
    EXPECT_EQ(outcome.values, 0);
    EXPECT_EQ(outcome.error, "No animal of MAnimalResults scored, so no animal can be chosen.");
}

TEST_F(QuestionServiceTest, TheNextQuestionIsPreparedOnlyOnceThePanelAndTheButtonsHaveHidden) {
    Start();
    std::vector<std::string> early;
    std::string last;
    onFrame = [&] {
        auto args = panel->Args();
        if (args && args->Message() != last) {
            last = args->Message();
            // Buttons the new question has just activated are still on their way in; a button
            // whose last animation was a show is one whose hide had not finished.
            for (AnswerController* control : {two, four, twelve}) {
                for (auto* button : control->AnswerPanels()) {
                    if (button->CurrentStatus() == framework::PanelBase::PanelStatus::Showed) {
                        early.push_back(last + " while " + button->GetEntity().Path() + " was still up");
                    }
                }
            }
        }
    };
    AnswerAll({0, 0, 0, 0, 0});
    EXPECT_EQ(last, "うち1");
    EXPECT_TRUE(early.empty()) << early.front();
}

TEST_F(QuestionServiceTest, TwoQuickTapsRecordOneAnswerAndCountOnce) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return Listening(two); }));
    RunFor(0.8);
    Tap(ButtonOf(two, 1));
    Tap(ButtonOf(two, 0));
    RunFor(0.1);
    EXPECT_EQ(service->ColorResults(), (Results{{1000, 1002}}));
    EXPECT_FLOAT_EQ(panel->ProgressBar()->CurrentQuestionValue(), 1.0f);
    EXPECT_EQ(ClickSounds(), 2u) << "both taps are heard";
    Tap(ButtonOf(two, 1));
    EXPECT_EQ(ClickSounds(), 2u) << "the tapped button no longer listens";
    RunFor(1.0);
    EXPECT_EQ(service->ColorResults().size(), 1u);
}

TEST_F(QuestionServiceTest, ATapWhileTheButtonsSlideInAndTheQuestionTypesIsKept) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return Listening(two); }));
    engine->Step();
    Tap(ButtonOf(two, 0)); // the buttons have only just begun to move
    double tappedAt = engine->Time();
    ASSERT_TRUE(RunUntil([this] { return !service->ColorResults().empty(); }, 2.0));
    EXPECT_EQ(service->ColorResults(), (Results{{1000, 1001}}));
    // The answer is taken once the buttons are in, long before the question is typed out.
    EXPECT_LT(engine->Time() - tappedAt, 0.6);
    double typingTime = 0.1 * 14;
    EXPECT_LT(engine->Time(), typingTime);
}

TEST_F(QuestionServiceTest, BeforeEveryAnimalQuestionTheColumnIsBackAtItsStartingPlaces) {
    Start();
    std::vector<float> startX;
    std::string last;
    onFrame = [&] {
        auto args = panel->Args();
        if (args && args->Message() != last) {
            last = args->Message();
            if (last.rfind("どうぶつ", 0) == 0) {
                auto* rect = four->AnswerPanels().front()->GetEntity().GetComponent<engine::Rectangle>();
                startX.push_back(rect->AnchoredPosition().x);
            }
        }
    };
    AnswerAll({0, 0, 0, 0, 0, 0, 0});
    // The second one slid out to the left with the first question and was put back.
    EXPECT_EQ(startX, (std::vector<float>{640.0f, 640.0f}));
}

TEST_F(QuestionServiceTest, WithoutACurrentRecordTheTranslationFails) {
    cloud::FirebaseConnerctor::Instance().Result(nullptr);
    Start();
    AnswerAll({0, 0, 0, 0, 0, 0, 0, 0});
    RunFor(1.0);
    EXPECT_EQ(outcome.values, 0);
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.error, "There is no current result record to write the diagnosis into.");
}

TEST_F(QuestionServiceTest, AnAxisWithoutGroupQuestionsLeavesNoGroupToChoose) {
    WriteTable(
        "MQuestions",
        R"([{"Id": 11, "ResultType": 1, "MAnimalAxisId": 0, "MAnimalGroupId": 0, "Description": "じく1"}])");
    Start();
    AnswerAll({0, 0, 0, 0});
    RunFor(1.0);
    EXPECT_EQ(outcome.values, 0);
    EXPECT_EQ(outcome.error, "No group question was answered, so no group can be chosen.");
}

// The database refuses a record whose profile value lies outside its rules' range, so the rules
// must take every weight the profile answers can give, and nothing wider.
TEST_F(QuestionServiceTest, TheDatabaseRulesTakeEveryProfileValueAndNoOther) {
    Start();
    std::ifstream file(std::filesystem::path(MIVORA_SOURCE_ASSETS).parent_path() / "packaging" / "cloud" /
                       "database.rules.json");
    auto record = nlohmann::json::parse(file)["rules"]["Results"]["$result"];
    const std::regex range(R"(newData\.val\(\) >= (-?\d+) && newData\.val\(\) <= (-?\d+))");
    for (const auto& [key, answers] :
         {std::pair{"Gender", &service->GenderAnswers()}, std::pair{"BirthMonth", &service->BirthAnswers()},
          std::pair{"BloodType", &service->BloodTypeAnswers()}}) {
        std::smatch bounds;
        std::string rule = record[key][".validate"].get<std::string>();
        ASSERT_TRUE(std::regex_search(rule, bounds, range)) << key << ": " << rule;
        auto [lowest, highest] = std::minmax_element(
            answers->begin(), answers->end(), [](auto& a, auto& b) { return a.Weight() < b.Weight(); });
        EXPECT_EQ(std::stoi(bounds[1]), lowest->Weight()) << key;
        EXPECT_EQ(std::stoi(bounds[2]), highest->Weight()) << key;
    }
}

} // namespace
} // namespace mivora::question
