/*
 * Drives the question scene in a headless app session, tapping real screen positions and reading
 * the outcome from the log, the entities and the cloud record. Boot has to run first, since it
 * creates the session that the other helpers use; OpenQuestion then requests the scene, and
 * AnswerUntilTheWindowOpens taps through it. A builder registered as "Result" puts a probe in
 * place of the result screen, so that the parameters handed over can be inspected. The tests cover
 * a full run on the built-in scene, a diagnosis that fails, and a small scene built around a
 * service whose result is ready at once.
 */
#include "question/QuestionScene.h"
#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "cloud/FirebaseConnerctor.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/LogLevel.h"
#include "engine/sdl/Host.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Slider.h"
#include "framework/ScaleTransition.h"
#include "framework/SceneBase.h"
#include "framework/SceneChanger.h"
#include "question/AnswerController.h"
#include "question/ProgressBar.h"
#include "question/QuestionPanel.h"
#include "question/QuestionService.h"
#include "result/ResultSceneParameters.h"
#include "rx/Return.h"
#include "scenes/ObjectNames.h"
#include "scenes/QuestionSceneLayout.h"
#include "scenes/UiBuilder.h"
#include "support/AdFill.h"
#include "windows/MessageWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace mivora {
namespace {

using Parameters = result::ResultSceneParameters;
using Names = scenes::ObjectNames;

// Stands in for the result screen: it keeps the context its request carried.
class ProbeResultScene : public framework::SceneBase {
public:
    // The function-local static outlives scenes and sessions, so a test can read the context after
    // the transition. Boot empties it, because a value left by the test before could otherwise
    // pass the checks.
    static std::any& Received() {
        static std::any context;
        return context;
    }
    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override {
        // Copied before the base call, which moves the context away.
        Received() = context;
        SceneBase::SceneAwake(std::move(context), std::move(history), std::move(onSceneInitialized));
    }
};

// A diagnosis that has its result ready at once.
class ScriptedService : public question::QuestionService {
public:
    // Run hands out this same pointer, which lets a test compare the object's address with the one
    // the result scene received.
    std::shared_ptr<Parameters> result = std::make_shared<Parameters>();
    rx::Observable<std::shared_ptr<Parameters>> Run() override { return rx::Return(result); }
};

class QuestionSceneTest : public ::testing::Test {
protected:
    // Boots the app on the title; "none" turns the house ads off, so no video is ever ready.
    void Boot(const char* adsFill = "house") {
        ProbeResultScene::Received() = {};
        // The ad setting is in place before the session boots, and TearDown removes it after the
        // session has gone.
        fill.emplace(adsFill);
        session = std::make_unique<app::HeadlessSession>();
        ASSERT_TRUE(session->Booted());
        session->Engine().Scenes().RegisterBuilder("Result", [](engine::Scene scene) {
            scene.CreateRoot("ResultScene")->AddComponent<ProbeResultScene>();
        });
        // The title's awake is logged while the transition may still be running, so a second wait
        // lets the scene changer come to rest before a test makes its own request.
        ASSERT_TRUE(
            session->RunUntil([this] { return session->Log().Contains("OnSceneAwake TitleScene"); }, 10.0));
        ASSERT_TRUE(
            session->RunUntil([] { return !framework::SceneChanger::Instance()->IsTransitioning(); }, 5.0));
    }

    void OpenQuestion() {
        framework::SceneChanger::Instance()->Next("Question", std::make_shared<framework::ScaleTransition>(),
                                                  false);
        ASSERT_TRUE(session->RunUntil(
            [this] { return session->Log().Contains("OnSceneAwake QuestionScene"); }, 10.0));
    }

    template <typename T> T* Find(const std::string& path) {
        engine::Entity* entity = session->Engine().Find(path);
        return entity ? entity->GetComponent<T>() : nullptr;
    }

    // A real press and release at the middle of the entity, as a finger would tap it.
    void TapOn(engine::Entity* entity) {
        ASSERT_NE(entity, nullptr);
        std::string why;
        app::Finger finger(*session);
        ASSERT_TRUE(finger.Tap(*entity, why)) << why;
    }

    question::AnswerController* ShownControl() {
        // A control counts as shown when the entity of its answer 0 can be found. Null means that
        // no question is up at the moment, which the answering loop takes as a reason to keep
        // waiting.
        for (const char* name : Names::AnswerControls) {
            if (session->Engine().Find(Names::Answer(name, 0))) {
                return Find<question::AnswerController>(name);
            }
        }
        return nullptr;
    }

    // Answers the questions by button, then button 0 until the message window opens.
    int AnswerUntilTheWindowOpens(std::vector<std::size_t> first) {
        auto* bar = Find<question::ProgressBar>(Names::ProgressBar);
        int answered = 0;
        // A full run takes 23 answers; the limit of 40 ends the loop if the window does not open.
        while (!session->Engine().Find(Names::MessageWindow) && answered < 40) {
            // Waits for either outcome, because after the last question the window comes instead
            // of another control.
            if (!session->RunUntil(
                    [this] { return ShownControl() || session->Engine().Find(Names::MessageWindow); },
                    10.0)) {
                ADD_FAILURE() << "no question after " << answered << " answers";
                return answered;
            }
            if (session->Engine().Find(Names::MessageWindow)) {
                break;
            }
            question::AnswerController* control = ShownControl();
            session->Wait(0.6);
            // With {0, 2, 2} the first three answers take buttons 0, 2 and 2; from the fourth on,
            // answered is 3 or more and the index falls back to 0.
            std::size_t index = static_cast<std::size_t>(answered) < first.size() ? first[answered] : 0;
            // Read before the tap: a rise of the progress value is the proof that the tap was
            // taken as an answer.
            float counted = bar->CurrentQuestionValue();
            TapOn(&control->AnswerPanels().at(index)->GetEntity());
            if (!session->RunUntil([&] { return bar->CurrentQuestionValue() > counted; }, 1.0)) {
                ADD_FAILURE() << "the tap on " << control->GetEntity().Name() << " was not taken";
                return answered;
            }
            ++answered;
            session->Wait(0.5); // the buttons leave
        }
        return answered;
    }

    void TearDown() override {
        session.reset();
        fill.reset();
    }

    void CloseTheVideo() {
        ASSERT_TRUE(
            session->RunUntil([this] { return session->Engine().Find("AdCloseButton") != nullptr; }, 2.0));
        // A full second passes with the video open, so the check that follows can catch a result
        // scene that did not wait for it.
        session->Wait(1.0);
        EXPECT_FALSE(session->Log().Contains("OnSceneLoaded: Result")) << "the result waits for the video";
        TapOn(session->Engine().Find("AdCloseButton"));
    }

    std::optional<testing::AdFill> fill;
    std::unique_ptr<app::HeadlessSession> session;
};

TEST_F(QuestionSceneTest, AFullDiagnosisOnTheShippedTablesReachesTheResult) {
    Boot();
    // The test keeps its own share of the record, so it can read what the diagnosis wrote after
    // the question scene has gone.
    auto record = std::make_shared<cloud::UResult>();
    cloud::FirebaseConnerctor::Instance().Result(record);
    OpenQuestion();
    // Both components belong to the question scene, so they are read before the window is closed
    // and the scene is left.
    auto* service = Find<question::QuestionService>("QuestionService");
    auto* slider = Find<engine::Slider>("ProgressBar/Track");
    ASSERT_NE(service, nullptr);

    // 男性, ３月, O型, then always the first button.
    EXPECT_EQ(AnswerUntilTheWindowOpens({0, 2, 2}), 23);
    // The second number is the first plus the button index plus one: button 0 gives 1001, and
    // button 2 gives 2003 and 3003.
    EXPECT_EQ(service->ColorResults(),
              (question::QuestionService::Results{{1000, 1001}, {2000, 2003}, {3000, 3003}}));
    // Together with the three colour entries these add up to the 23 answers: 3 + 4 + 8 + 8.
    EXPECT_EQ(service->AxisResults().size(), 4u);
    EXPECT_EQ(service->GroupResults().size(), 8u);
    EXPECT_EQ(service->AnimalResults().size(), 8u);
    ASSERT_TRUE(session->RunUntil([&] { return slider->Value() == 1.0f; }, 5.0));

    session->Wait(0.3);
    EXPECT_EQ(Find<engine::Label>("MessageWindow/Message")->Text(),
              "お疲れ様でした。\nただいま診断中ですので、動画をご覧になってお待ちください。\n");
    session->Wait(2.0);
    EXPECT_FALSE(session->Log().Contains("OnSceneLoaded: Result")) << "the window waits for the user";
    EXPECT_FALSE(session->Log().Contains("House ad shown")) << "the video comes after the window";
    TapOn(session->Engine().Find("MessageWindow/CloseButton"));
    CloseTheVideo();
    ASSERT_TRUE(
        session->RunUntil([this] { return session->Log().Contains("OnSceneAwake ResultScene"); }, 5.0));

    // The pointer form of any_cast gives null for an empty context or another type instead of
    // throwing; the next two checks tell that apart from an empty shared pointer.
    auto* parameters = std::any_cast<std::shared_ptr<Parameters>>(&ProbeResultScene::Received());
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(*parameters, nullptr);
    EXPECT_EQ((*parameters)->ColorType(), masterdata::Constant::ColorTypes::Glasses);
    EXPECT_NE(static_cast<int>((*parameters)->AnimalType()), 0);
    // Button 0 became gender 1 and button 2 became month 3, but button 2 became blood type 4, so
    // the blood type is not simply the index plus one.
    EXPECT_EQ(record->Gender, 1);
    EXPECT_EQ(record->BirthMonth, 3);
    EXPECT_EQ(record->BloodType, 4);
    EXPECT_EQ(record->ColorType, masterdata::Constant::ColorTypes::Glasses);
    EXPECT_EQ(record->AnimalType, (*parameters)->AnimalType());
    // Comparing the two counts tolerates the dependency message however often it is logged, while
    // one error of another kind breaks the equality.
    EXPECT_EQ(session->Log().CountAtLevel(engine::LogLevel::Error),
              session->Log().Count("Could not resolve all Firebase dependencies"));
}

TEST_F(QuestionSceneTest, AFailedDiagnosisApologisesAndLeadsBackToTheTitle) {
    Boot();
    // Without a record the diagnosis throws after the last answer. The test expects that to be
    // logged once, and the window to open all the same with the failure text.
    cloud::FirebaseConnerctor::Instance().Result(nullptr);
    OpenQuestion();
    EXPECT_EQ(AnswerUntilTheWindowOpens({}), 23);
    session->Wait(0.3);
    EXPECT_EQ(session->Log().Count(
                  "Unhandled exception: There is no current result record to write the diagnosis into."),
              1);
    EXPECT_EQ(Find<engine::Label>("MessageWindow/Message")->Text(),
              question::QuestionScene::FailureMessage());
    TapOn(session->Engine().Find("MessageWindow/CloseButton"));
    ASSERT_TRUE(session->RunUntil([this] { return session->Log().Contains("OnSceneLoaded: Title"); }, 5.0));
    EXPECT_FALSE(session->Log().Contains("OnSceneLoaded: Result"));
}

TEST_F(QuestionSceneTest, WithoutAVideoTheResultFollowsTheWindowAtOnceWithTheVeryParameters) {
    Boot("none");
    ScriptedService* scripted = nullptr;
    // Builds just the canvas, the window, the service and the controller, without question
    // controls. The scripted pointer is filled while the scene is built, so it can be used only
    // after OpenQuestion.
    session->Engine().Scenes().RegisterBuilder("Question", [&scripted](engine::Scene scene) {
        engine::Entity* canvas = scenes::UiBuilder::Canvas(scene, "QuestionCanvas", 0);
        windows::MessageWindow* window = scenes::QuestionSceneLayout::BuildMessageWindow(canvas);
        scripted = canvas->CreateChild("QuestionService")->AddComponent<ScriptedService>();
        auto* controller = scene.CreateRoot("QuestionScene")->AddComponent<question::QuestionScene>();
        controller->Service(scripted);
        controller->MessageWindow(window);
    });
    OpenQuestion();
    // This copy keeps the result alive when the service goes with its scene, so the address
    // comparison at the end stays meaningful.
    std::shared_ptr<Parameters> produced = scripted->result;
    ASSERT_TRUE(
        session->RunUntil([this] { return session->Engine().Find("MessageWindow") != nullptr; }, 5.0));
    // The result was ready from the start, yet three seconds without a click must not produce a
    // scene request.
    session->Wait(3.0);
    EXPECT_EQ(framework::SceneChanger::Instance()->PendingRequests(), 0u);

    TapOn(session->Engine().Find("MessageWindow/CloseButton"));
    double closedAt = session->Engine().Time();
    ASSERT_TRUE(
        session->RunUntil([] { return framework::SceneChanger::Instance()->PendingRequests() > 0; }, 2.0));
    // The window shrinks (0.2 s), then the video request delivers without a video (0.2 s); the
    // click already counts in the frame of the release.
    EXPECT_GE(session->Engine().Time() - closedAt, 0.4 - 1.0 / 60.0 - 1e-6);
    ASSERT_TRUE(
        session->RunUntil([this] { return session->Log().Contains("OnSceneAwake ResultScene"); }, 5.0));
    auto* received = std::any_cast<std::shared_ptr<Parameters>>(&ProbeResultScene::Received());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->get(), produced.get()) << "the very object the diagnosis delivered";
    // The spelling has to match the logged text letter for letter.
    EXPECT_TRUE(session->Log().Contains("Mivora.Question.QuestionScene is destoryed."));
    EXPECT_FALSE(session->Log().Contains("House ad shown"));
}

} // namespace
} // namespace mivora
