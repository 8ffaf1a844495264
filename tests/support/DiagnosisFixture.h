/*
 * Sets up the question screen's diagnosis on a virtual clock and gives tests the means to play
 * through it. SetUp writes the default tables, a test may then overwrite some, and Build loads the
 * scenes and fills the pointers to the panel, the service and the three answer controls. From then
 * on time moves only when a test steps it, through Step, RunFor or RunUntil. Answer combines these
 * into one full turn: wait for buttons, tap, wait for the count. The pointers are null until Build
 * has run.
 */
#pragma once

#include "audio/AudioObjects.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/VirtualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rectangle.h"
#include "masterdata/Constant.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"
#include "question/AnswerController.h"
#include "question/QuestionPanel.h"
#include "question/QuestionService.h"
#include "scenes/ObjectNames.h"
#include "scenes/QuestionSceneLayout.h"
#include "scenes/UiBuilder.h"
#include "support/PackageFixture.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mivora::testing {

// The question screen's diagnosis as the layout builds it (panel, progress bar, the three
// controls, the service), in an engine on the virtual clock, over a package of made-up master
// data that each test may replace table by table. The click sound exists, so taps are heard.
class DiagnosisFixture : public PackageFixture {
protected:
    using AnswerController = question::AnswerController;

    // Small tables that reach every stage: two axis questions (one labelled as a group question),
    // a group question per axis, and two animal questions of the craftsman group, one of which
    // also names an axis.
    static constexpr const char* Questions = R"([
        {"Id": 11, "ResultType": 1, "MAnimalAxisId": 0, "MAnimalGroupId": 0, "Description": "じく1"},
        {"Id": 12, "ResultType": 2, "MAnimalAxisId": 0, "MAnimalGroupId": 0, "Description": "じく2"},
        {"Id": 21, "ResultType": 2, "MAnimalAxisId": 1, "MAnimalGroupId": 0, "Description": "うち1"},
        {"Id": 31, "ResultType": 2, "MAnimalAxisId": 2, "MAnimalGroupId": 0, "Description": "そと1"},
        {"Id": 41, "ResultType": 3, "MAnimalAxisId": 1, "MAnimalGroupId": 3, "Description": "どうぶつ1"},
        {"Id": 42, "ResultType": 3, "MAnimalAxisId": 2, "MAnimalGroupId": 3, "Description": "どうぶつ2"}])";
    // Rows belong to a question through MQuestionId. Question 41 has four answers and the others
    // two, so these tables alone have no question with more than four.
    static constexpr const char* AnswersTable = R"([
        {"Id": 111, "MQuestionId": 11, "Description": "うち", "ResultId": 1, "Weight": 2},
        {"Id": 112, "MQuestionId": 11, "Description": "そと", "ResultId": 2, "Weight": 1},
        {"Id": 121, "MQuestionId": 12, "Description": "どちらでも", "ResultId": 3, "Weight": 5},
        {"Id": 122, "MQuestionId": 12, "Description": "そと", "ResultId": 2, "Weight": 1},
        {"Id": 211, "MQuestionId": 21, "Description": "しょくにん", "ResultId": 3, "Weight": 1},
        {"Id": 212, "MQuestionId": 21, "Description": "せんもんか", "ResultId": 4, "Weight": 1},
        {"Id": 311, "MQuestionId": 31, "Description": "おうさま", "ResultId": 1, "Weight": 1},
        {"Id": 312, "MQuestionId": 31, "Description": "へいし", "ResultId": 2, "Weight": 1},
        {"Id": 411, "MQuestionId": 41, "Description": "カメ", "ResultId": 13, "Weight": 2},
        {"Id": 412, "MQuestionId": 41, "Description": "ペンギン", "ResultId": 12, "Weight": 1},
        {"Id": 413, "MQuestionId": 41, "Description": "オコジョ", "ResultId": 5, "Weight": 1},
        {"Id": 414, "MQuestionId": 41, "Description": "カモノハシ", "ResultId": 15, "Weight": 1},
        {"Id": 421, "MQuestionId": 42, "Description": "ペンギン", "ResultId": 12, "Weight": 2},
        {"Id": 422, "MQuestionId": 42, "Description": "カメ", "ResultId": 13, "Weight": 1}])";
    // The Ids are the ones that the answers of questions 41 and 42 give as ResultId. Order differs
    // from the order of the Ids, so sorting by the wrong field shows.
    static constexpr const char* AnimalResults = R"([
        {"Id": 5, "MAnimalName": "オコジョ", "Order": 1, "Description": ""},
        {"Id": 12, "MAnimalName": "ペンギン", "Order": 3, "Description": ""},
        {"Id": 13, "MAnimalName": "カメ", "Order": 2, "Description": ""},
        {"Id": 15, "MAnimalName": "カモノハシ", "Order": 4, "Description": ""}])";
    static constexpr const char* Switches = R"([{"Id": 1, "QuestionEndCount": 2}])";

    // Only writes data and loads nothing, which leaves room for a test to replace a table before
    // it calls Build.
    void SetUp() override {
        PackageFixture::SetUp();
        WriteTable("MQuestions", Questions);
        WriteTable("MAnswers", AnswersTable);
        WriteTable("MAnimalResults", AnimalResults);
        WriteTable("MQuestionSwitches", Switches);
        WriteSounds({masterdata::Constant::SoundPaths::ClickSePath});
        // The connector is reached through a shared Instance, so each test puts in a fresh result
        // rather than going on with that of the test before.
        cloud::FirebaseConnerctor::Instance().Result(std::make_shared<cloud::UResult>());
    }

    // Loads the sound objects and the diagnosis; runs one frame so everything has started.
    void Build() {
        engine->Scenes().RegisterBuilder("Common",
                                         [](engine::Scene scene) { audio::AudioObjects::Create(scene); });
        engine->Scenes().RegisterBuilder("Screen", [this](engine::Scene scene) {
            engine::Entity* canvas = scenes::UiBuilder::Canvas(scene, "QuestionCanvas", 0);
            service = scenes::QuestionSceneLayout::BuildDiagnosis(canvas);
        });
        engine->Scenes().LoadFirstScene("Common");
        engine->Scenes().LoadFirstScene("Screen");
        // The lookups need the entities that the Screen builder makes, so they come after both
        // scenes are loaded.
        panel = Find<question::QuestionPanel>(scenes::ObjectNames::QuestionPanel);
        two = Find<AnswerController>(scenes::ObjectNames::AnswerTwo);
        four = Find<AnswerController>(scenes::ObjectNames::AnswerFour);
        twelve = Find<AnswerController>(scenes::ObjectNames::AnswerTwelve);
        // Steps the engine directly, so onFrame is not called for this first frame.
        engine->Step();
    }

    // Takes the first entity of that name, and gives null when there is none. Callers use the
    // result without a check, so a renamed object shows up as a null pointer.
    template <typename T> T* Find(const std::string& name) const {
        auto found = engine->FindAll(name, true);
        return found.empty() ? nullptr : found.front()->GetComponent<T>();
    }

    void Step() {
        engine->Step();
        // The hook runs after the frame, so it sees the state which that frame left behind.
        if (onFrame) {
            onFrame();
        }
    }
    void RunFor(double seconds) {
        double end = engine->Time() + seconds;
        // The small margin absorbs rounding in the summed frame times. Ten steps of 0.1 add up to
        // 0.9999999999999999, which without it would count as short of 1.0 and cost one more
        // frame.
        while (engine->Time() + 1e-9 < end) {
            Step();
        }
    }
    // Tests the condition before the first step, so one that already holds costs no frame. It is
    // also tested before the time limit, so a condition met on the last frame still counts as
    // success.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10.0) {
        double end = engine->Time() + limitSeconds;
        while (!done()) {
            if (engine->Time() > end) {
                return false;
            }
            Step();
        }
        return true;
    }

    // Press and release go straight to the button with no frame between them, and no screen
    // position is involved.
    static void Tap(engine::Button* button) {
        button->PointerDown();
        button->PointerUp(true);
    }
    static engine::Button* ButtonOf(AnswerController* control, std::size_t index) {
        // at() throws for an index beyond the panels, so a wrong index in a test does not read
        // past the end.
        return control->AnswerPanels().at(index)->AnswerButton();
    }
    static bool Listening(AnswerController* control) {
        auto panels = control->AnswerPanels();
        // The first panel stands for the whole control. A control without panels counts as not
        // shown.
        return !panels.empty() && panels.front()->GetEntity().ActiveSelf();
    }
    // The control whose buttons are up, or none.
    AnswerController* ShownControl() const {
        for (AnswerController* control : {two, four, twelve}) {
            if (Listening(control)) {
                return control;
            }
        }
        return nullptr;
    }
    // Waits for the next question's buttons, taps button `index` once they have appeared, and
    // waits for the answer to be counted and the buttons to have gone.
    bool Answer(std::size_t index) {
        if (!RunUntil([this] { return ShownControl() != nullptr; })) {
            return false;
        }
        AnswerController* control = ShownControl();
        // The buttons are active before they have finished appearing, so the tap waits a little
        // longer.
        RunFor(0.8);
        // Read before the tap, because the wait below looks for a rise above this value.
        float counted = panel->ProgressBar()->CurrentQuestionValue();
        Tap(ButtonOf(control, index));
        // A tap that was not taken leaves the value as it was, and Answer returns false after one
        // second instead of the usual ten.
        if (!RunUntil([this, counted] { return panel->ProgressBar()->CurrentQuestionValue() > counted; },
                      1.0)) {
            return false;
        }
        // Without this wait the next Answer could find the old buttons still up and tap them
        // again.
        RunFor(0.5);
        return true;
    }
    // Counts all plays, which stands for clicks because SetUp provides only the click sound.
    std::size_t ClickSounds() const { return engine::Audio::Plays().size(); }

    TempDataFolder folder;
    question::QuestionService* service = nullptr;
    question::QuestionPanel* panel = nullptr;
    AnswerController* two = nullptr;
    AnswerController* four = nullptr;
    AnswerController* twelve = nullptr;
    // Optional check called after each frame made through Step, and so during RunFor, RunUntil and
    // Answer as well.
    std::function<void()> onFrame;
};

} // namespace mivora::testing
