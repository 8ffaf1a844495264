#include "app/Autoplay.h"

#include "app/Application.h"
#include "app/Finger.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/LogSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/SceneChanger.h"
#include "masterdata/Constant.h"
#include "platform/ads/HouseAdNetwork.h"
#include "scenes/ObjectNames.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace mivora::app {

using engine::Button;
using engine::Entity;

namespace {

using Names = scenes::ObjectNames;
using Paths = scenes::ObjectNames::Paths;
constexpr const char* AdCloseButton = platform::ads::HouseAdNetwork::CloseButtonName;
constexpr const char* AdCard = platform::ads::HouseAdNetwork::CardName;
constexpr const char* ResultSteps[] = {Names::TapMessage, Names::TouchArea};
// Pauses between taps: long enough for a slide to settle now and then, short enough to tap
// into an animation at other times, as an impatient user does.
constexpr double ShortestPause = 0.15;
constexpr double LongestPause = 0.7;

Button* Reachable(engine::Engine& engine, const std::string& target) {
    for (Entity* entity : engine.FindAll(target, false)) {
        Button* button = entity->GetComponent<Button>();
        if (button && engine::EventSystem::IsReachable(*button)) {
            return button;
        }
    }
    return nullptr;
}

bool AnyActive(engine::Engine& engine, const std::string& target) {
    return !engine.FindAll(target, false).empty();
}

bool IsResultLine(const std::string& line) {
    return line.rfind("ColorType: ", 0) == 0 && line.find(", AnimalType: ") != std::string::npos;
}

} // namespace

// Keeps only the diagnosis results of the log, so a long run does not hold every line. The
// cloud worker logs too, hence the lock.
class Autoplay::ResultLines : public engine::LogSink {
public:
    void Write(engine::LogLevel, const std::string& message) override {
        if (IsResultLine(message)) {
            std::lock_guard lock(mutex_);
            lines_.push_back(message);
        }
    }

    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::move(lines_);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

Autoplay::Autoplay(Application& app, int rounds, std::uint64_t seed, std::FILE* out, std::FILE* errors)
    : app_(app), resultLines_(std::make_shared<ResultLines>()), rounds_(rounds), out_(out), errors_(errors),
      random_(seed), finger_(std::make_unique<Finger>(app)) {
    app_.AttachLogSink(resultLines_);
}

Autoplay::~Autoplay() = default;

int Autoplay::Run() {
    while (app_.StepFrame()) {
        if (!AfterFrame()) {
            return exitCode_;
        }
    }
    if (app_.QuitBySignal()) {
        return 0;
    }
    if (!over_) {
        Finish(1, "the app stopped before the rounds were played (exit code " +
                      std::to_string(app_.ExitCode()) + ")");
    }
    return exitCode_;
}

bool Autoplay::AfterFrame() {
    if (over_) {
        return false;
    }
    PrintResults();
    FollowScene();
    engine::Engine& engine = app_.Engine();
    if (finger_->Holding()) {
        finger_->Release();
        return true;
    }
    // A screen takes its taps only once it has started, after the change of scene.
    framework::SceneChanger* changer = framework::SceneChanger::Instance();
    if (engine.Time() < nextTapAt_ ||
        (changer && (changer->IsTransitioning() || changer->PendingRequests() > 0))) {
        return true;
    }
    Button* button = Choose();
    if (!button) {
        if (roundsFinished_ >= rounds_ && Reachable(engine, Names::PlayButton) &&
            !AnyActive(engine, Names::ReviewWindow)) {
            if (results_ < rounds_) {
                return Finish(1, "played " + std::to_string(rounds_) + " rounds but saw " +
                                     std::to_string(results_) + " results");
            }
            return Finish(0, "");
        }
        if (engine.Time() - lastTapAt_ > StuckSeconds) {
            return Finish(1, "nothing to tap for " + std::to_string(static_cast<int>(StuckSeconds)) +
                                 " s on " + WhereWeAre());
        }
        return true;
    }
    Tap(*button);
    return true;
}

// A round is open from the moment the questions are shown until the home screen is back,
// whichever way it comes back (from the result, or from a diagnosis that failed).
void Autoplay::FollowScene() {
    std::string scene = app_.Engine().Scenes().GetActiveScene().Name();
    if (scene == scene_) {
        return;
    }
    scene_ = scene;
    if (scene == masterdata::Constant::SceneNames::Question && !roundOpen_) {
        roundOpen_ = true;
        ++roundsStarted_;
    } else if (scene == masterdata::Constant::SceneNames::Title && roundOpen_) {
        roundOpen_ = false;
        ++roundsFinished_;
    }
}

Button* Autoplay::Choose() {
    engine::Engine& engine = app_.Engine();
    // The app's own notice lies over everything, ads included; a user reads it and closes it.
    if (AnyActive(engine, Paths::NoticeClose)) {
        return Reachable(engine, Paths::NoticeClose);
    }
    // A full-screen ad or the review dialog first: nothing else can be reached while they are up.
    if (AnyActive(engine, AdCard)) {
        return Reachable(engine, AdCloseButton);
    }
    if (AnyActive(engine, Names::ReviewWindow)) {
        return Reachable(engine, Paths::ReviewLater);
    }
    if (Button* button = Reachable(engine, Paths::DetailHome)) {
        return button;
    }
    if (Button* button = Reachable(engine, Paths::MessageClose)) {
        return button;
    }
    if (Button* button = RandomAnswer()) {
        return button;
    }
    for (const char* step : ResultSteps) {
        if (Button* button = Reachable(engine, step)) {
            return button;
        }
    }
    // A new round starts only once the last one has come home.
    if (!roundOpen_ && roundsStarted_ < rounds_) {
        return Reachable(engine, Names::PlayButton);
    }
    return nullptr;
}

// One answer is picked at random among those the control shows, and tapped once it has slid
// into reach, so the early arrivals of a slide are not favoured.
Button* Autoplay::RandomAnswer() {
    engine::Engine& engine = app_.Engine();
    for (const char* control : Names::AnswerControls) {
        std::vector<Button*> answers;
        for (int i = 0; i < Names::MostAnswers; ++i) {
            for (Entity* entity : engine.FindAll(Names::Answer(control, i), false)) {
                if (Button* button = entity->GetComponent<Button>()) {
                    answers.push_back(button);
                }
            }
        }
        if (answers.empty()) {
            continue;
        }
        Button* chosen = chosenAnswer_.Get();
        if (!chosen || std::find(answers.begin(), answers.end(), chosen) == answers.end()) {
            std::uniform_int_distribution<std::size_t> pick(0, answers.size() - 1);
            chosen = answers[pick(random_)];
            chosenAnswer_ = engine::Ref<Button>(chosen);
        }
        return engine::EventSystem::IsReachable(*chosen) ? chosen : nullptr;
    }
    return nullptr;
}

void Autoplay::Tap(Button& button) {
    engine::Engine& engine = app_.Engine();
    std::string why;
    std::optional<Vector2> point = Finger::Centre(button.GetEntity(), why);
    if (!point) {
        return; // a button only counts as reachable on a canvas
    }
    engine::Log::Info("Autoplay tap: " + button.GetEntity().Path());
    chosenAnswer_.Reset();
    finger_->Press(*point);
    std::uniform_real_distribution<double> pause(ShortestPause, LongestPause);
    lastTapAt_ = engine.Time();
    nextTapAt_ = engine.Time() + pause(random_);
}

void Autoplay::PrintResults() {
    for (const std::string& line : resultLines_->Take()) {
        std::fprintf(out_, "%s\n", line.c_str());
        std::fflush(out_);
        ++results_;
    }
}

bool Autoplay::Finish(int code, const std::string& why) {
    PrintResults();
    over_ = true;
    exitCode_ = code;
    if (code != 0 && errors_) {
        std::fprintf(errors_, "mivora: autoplay: %s\n", why.c_str());
    }
    return false;
}

// The scene, and which of the things autoplay knows are on screen and whether a tap reaches them.
std::string Autoplay::WhereWeAre() const {
    engine::Engine& engine = app_.Engine();
    std::string text = "the scene " + engine.Scenes().GetActiveScene().Name() + " after " +
                       std::to_string(roundsStarted_) + " rounds started and " +
                       std::to_string(roundsFinished_) + " finished;";
    for (const char* name :
         {AdCard, AdCloseButton, Names::ReviewWindow, Paths::ReviewLater, Paths::DetailHome,
          Paths::MessageClose, ResultSteps[0], ResultSteps[1], Names::PlayButton}) {
        for (Entity* entity : engine.FindAll(name, false)) {
            Button* button = entity->GetComponent<Button>();
            text += " " + entity->Path();
            if (button) {
                text += engine::EventSystem::IsReachable(*button) ? " (reachable)" : " (covered or disabled)";
            }
        }
    }
    return text;
}

} // namespace mivora::app
