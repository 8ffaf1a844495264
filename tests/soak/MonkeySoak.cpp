/*
 * Drives the headless app with seeded random taps and stops at the first broken rule. Run
 * alternates random pauses with taps, and both advance the app through Frame, which checks the
 * scene changer and new error lines after each step. The scene-loaded handler counts scene
 * openings, and CheckAtRest compares those counts with what the app wrote to its databases.
 * Failures go through Fail, which keeps the first reason in the report; that text is what ends the
 * loops. All random choices come from one generator, so the order of draws is part of what a seed
 * means.
 */
#include "soak/MonkeySoak.h"

#include "app/Finger.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/MemoryLogSink.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/SceneChanger.h"
#include "masterdata/Constant.h"
#include "platform/cloud/Outbox.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

namespace mivora::soak {

namespace {

using masterdata::Constant;

app::Options SoakOptions(std::uint64_t seed) {
    app::Options options;
    options.seed = seed;
    options.seedGiven = true;
    return options;
}

void CollectButtons(engine::Entity* entity, std::vector<engine::Button*>& out) {
    // An inactive or destroyed entity hides its whole subtree, while a button that is merely not
    // interactable still has its children searched.
    if (!entity->ActiveSelf() || entity->IsDestroyed()) {
        return;
    }
    if (auto* button = entity->GetComponent<engine::Button>(); button && button->IsInteractable()) {
        out.push_back(button);
    }
    for (const auto& child : entity->Children()) {
        CollectButtons(child.get(), out);
    }
}

// Reads without opening the app's own stores, so the check changes nothing it looks at.
int CountRows(const std::string& file, const char* sql) {
    // A store that does not exist yet counts as zero rows, as does a query without a result row.
    if (!engine::Files::Exists(file)) {
        return 0;
    }
    try {
        SQLite::Database db(file, SQLite::OPEN_READONLY);
        SQLite::Statement query(db, sql);
        return query.executeStep() ? query.getColumn(0).getInt() : 0;
    } catch (const SQLite::Exception&) {
        // No valid count is negative, so a failed read shows up as a broken rule in CheckAtRest
        // instead of passing for zero.
        return -1;
    }
}

} // namespace

// Error lines as they come (the cloud worker logs too), so a check never rereads the whole log.
class MonkeySoak::ErrorLines : public engine::LogSink {
public:
    void Write(engine::LogLevel level, const std::string& message) override {
        if (level == engine::LogLevel::Error) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(message);
        }
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moving the vector out leaves it empty, so each line is handed over once. The result is
        // built before the lock is released.
        return std::move(lines_);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

const std::vector<std::string>& MonkeySoak::ExpectedErrors() {
    static const std::vector<std::string> expected = {
        "Could not resolve all Firebase dependencies",
    };
    return expected;
}

// The ad setting has to be in the environment before the session starts the app. Members are built
// in the order the header declares them, so adFill_ must stay above session_ there.
MonkeySoak::MonkeySoak(std::uint64_t seed, bool houseAds)
    : seed_(seed), random_(seed), adFill_(houseAds ? "house" : "none"),
      errors_(std::make_shared<ErrorLines>()), session_(SoakOptions(seed)) {
    session_.App().AttachLogSink(errors_);
}

MonkeySoak::~MonkeySoak() = default;

MonkeySoak::Report MonkeySoak::Run(double virtualSeconds) {
    if (!session_.Booted()) {
        Fail("the app did not boot");
        return report_;
    }
    // What boot logged came before this soak's own sink.
    for (const auto& line : session_.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) {
            // Passing them through the same sink lets the first Frame judge them by the same list
            // of expected errors.
            errors_->Write(line.level, line.message);
        }
    }
    auto& scenes = session_.Engine().Scenes();
    // Starting from the scene that boot left active means a reload of it is caught too. Scenes
    // loaded before the handler is connected are not in the counts.
    lastLoaded_ = scenes.GetActiveScene().Name();
    auto connection =
        scenes.sceneLoaded.Connect([this](engine::Scene scene) { OnSceneLoaded(scene.Name()); });
    // The end is set on the engine's clock, so the length of a run does not depend on how fast the
    // machine is.
    double until = session_.Engine().Time() + virtualSeconds;
    std::uniform_int_distribution<int> pause(0, 90);
    while (report_.failure.empty() && session_.Engine().Time() < until) {
        // A pause is 0 to 90 frames, and a false from Frame cuts it short.
        for (int i = pause(random_); i > 0 && Frame(); --i) {
        }
        // The order matters: the checks follow only a tap that completed. A false from Tap alone
        // does not end the run, only a recorded failure does.
        if (report_.failure.empty() && Tap() && CheckSomethingToTap()) {
            CheckAtRest();
        }
    }
    // The figures are read at rest: a play tap in the last frames counts its run before the
    // question scene it opens has loaded.
    auto* changer = framework::SceneChanger::Instance();
    // The wait is bounded by the longest allowed transition, so a changer that never settles
    // cannot hang the run.
    double settleUntil = session_.Engine().Time() + MaxTransitionSeconds;
    while (report_.failure.empty() && (changer->IsTransitioning() || changer->PendingRequests() != 0) &&
           session_.Engine().Time() < settleUntil && Frame()) {
    }
    // The handler captures this object, so it is taken off before Run returns. The early return
    // above happens before it is connected.
    scenes.sceneLoaded.Disconnect(connection);
    report_.exeCount = ReadExeCount();
    report_.outboxResults = CountOutboxResults();
    return report_;
}

// Steps the app once and returns whether the run may go on. All stepping during a run passes
// through here, pauses and held taps included, so no frame escapes the checks.
bool MonkeySoak::Frame() {
    if (!session_.Frames(1)) {
        return Fail("the app stopped (exit code " + std::to_string(session_.App().ExitCode()) + ")");
    }
    ++report_.frames;
    return CheckFrame() && CheckNewLogLines();
}

Vector2 MonkeySoak::RandomPoint() {
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(engine::Screen::Width()));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(engine::Screen::Height()));
    // Braces evaluate their items from left to right, so x is drawn before y. As function
    // arguments the order would be open, and the same seed could give other points.
    return {x(random_), y(random_)};
}

// Picks evenly among the buttons for which Finger finds a centre. With none it returns false,
// draws nothing and leaves `centre` untouched, which Tap relies on to keep its random point.
bool MonkeySoak::RandomButtonCentre(Vector2& centre) {
    std::vector<Vector2> centres;
    for (engine::Button* button : Buttons()) {
        std::string why;
        if (std::optional<Vector2> point = app::Finger::Centre(button->GetEntity(), why)) {
            centres.push_back(*point);
        }
    }
    if (centres.empty()) {
        return false;
    }
    centre = centres[std::uniform_int_distribution<std::size_t>(0, centres.size() - 1)(random_)];
    return true;
}

std::vector<engine::Button*> MonkeySoak::Buttons() {
    std::vector<engine::Button*> buttons;
    // Looks through every loaded scene, not just the active one, since buttons may sit in any of
    // them.
    for (const auto& scene : session_.Engine().Scenes().AllScenes()) {
        for (engine::Entity* root : scene.RootObjects()) {
            CollectButtons(root, buttons);
        }
    }
    return buttons;
}

void MonkeySoak::OnSceneLoaded(const std::string& scene) {
    // Each comparison adds 0 or 1. The counts are raised before the repeat check, so a failing
    // report includes the load that broke the rule.
    report_.titleOpens += scene == Constant::SceneNames::Title;
    report_.questionOpens += scene == Constant::SceneNames::Question;
    report_.resultOpens += scene == Constant::SceneNames::Result;
    // No way through the app leads from a scene to itself: the same scene loaded again is one
    // request made twice, as by a tap that a screen took twice on its way out.
    if (scene == lastLoaded_) {
        Fail("the scene " + scene + " was loaded twice in a row");
    }
    lastLoaded_ = scene;
}

bool MonkeySoak::CheckSomethingToTap() {
    double now = session_.Engine().Time();
    for (engine::Button* button : Buttons()) {
        // This asks more than Buttons does: a button can be interactable and still be out of
        // reach. One reachable button is enough to restart the waiting time.
        if (engine::EventSystem::IsReachable(*button)) {
            lastReachable_ = now;
            return true;
        }
    }
    // Time without a reachable button is fine up to 30 virtual seconds. If the last one was seen
    // at 100.0, a check at 129.0 passes and one at 130.5 fails.
    if (now - lastReachable_ > MaxSecondsWithNothingToTap) {
        return Fail("nothing could be tapped for " + std::to_string(now - lastReachable_) + " s in " +
                    session_.Engine().Scenes().GetActiveScene().Name());
    }
    return true;
}

bool MonkeySoak::Tap() {
    // Drawn even when an aimed tap will replace it, so there is a point to fall back on. An aimed
    // tap that finds no button lands here and is counted as a random one.
    Vector2 press = RandomPoint();
    // Mostly aimed taps, so the app moves on; the rest land anywhere, blockers included.
    if (std::bernoulli_distribution(0.7)(random_) && RandomButtonCentre(press)) {
        ++report_.buttonTaps;
    } else {
        ++report_.taps;
    }
    // A fifth of the presses slide off before they let go, which must not click.
    Vector2 release = std::bernoulli_distribution(0.2)(random_) ? RandomPoint() : press;
    int holdFrames = std::uniform_int_distribution<int>(1, 8)(random_);
    // Every frame of the tap is checked like any other; a broken rule is already in the report.
    app::Finger finger(session_.App(), [this](std::string&) { return Frame(); });
    std::string why;
    return finger.TapAt(press, why, holdFrames, release);
}

// Times a transition by sampling once per frame, with -1 meaning that none is running. A
// transition first seen at 10.0 has length 0 there, and if it is still running at 12.5 its length
// is 2.5, over the limit of 2.0. Two transitions with no idle frame between them are measured as
// one.
bool MonkeySoak::CheckFrame() {
    auto* changer = framework::SceneChanger::Instance();
    double now = session_.Engine().Time();
    if (!changer->IsTransitioning()) {
        transitionSince_ = -1.0;
        return true;
    }
    if (transitionSince_ < 0.0) {
        transitionSince_ = now;
    }
    double length = now - transitionSince_;
    report_.longestTransition = std::max(report_.longestTransition, length);
    if (length > MaxTransitionSeconds) {
        return Fail("the scene changer has been transitioning for " + std::to_string(length) + " s");
    }
    return true;
}

bool MonkeySoak::CheckNewLogLines() {
    for (const auto& message : errors_->Take()) {
        bool expected = false;
        for (const auto& text : ExpectedErrors()) {
            // An expected text may stand anywhere in the line, so prefixes and details around it
            // do not matter.
            expected = expected || message.find(text) != std::string::npos;
        }
        if (!expected) {
            return Fail("error-level log line: " + message);
        }
        report_.errorLines.push_back(message);
    }
    return true;
}

bool MonkeySoak::CheckAtRest() {
    auto* changer = framework::SceneChanger::Instance();
    // During a change of scene the stores and the counts may rightly differ, so the check is
    // passed over rather than failed.
    if (changer->IsTransitioning() || changer->PendingRequests() != 0) {
        return true;
    }
    std::string scene = session_.Engine().Scenes().GetActiveScene().Name();
    int captures = CountCaptures();
    if (captures > 1) {
        return Fail(std::to_string(captures) + " screenshots at rest in " + scene);
    }
    // The play tap counts the run before the question scene opens, so on the title the count
    // may be one ahead for the frames in between; anywhere else they agree exactly.
    int exeCount = ReadExeCount();
    int ahead = exeCount - report_.questionOpens;
    // After 3 question scenes, an ExeCount of 3 is right anywhere and 4 only on the title. A 2
    // means a run that was not counted, and a 5 means one tap counted more than once.
    if (ahead < 0 || ahead > 1 || (ahead == 1 && scene != Constant::SceneNames::Title)) {
        return Fail("ExeCount " + std::to_string(exeCount) + " after " +
                    std::to_string(report_.questionOpens) + " accepted play taps (in " + scene + ")");
    }
    int outbox = CountOutboxResults();
    if (outbox != report_.resultOpens) {
        return Fail("the outbox holds " + std::to_string(outbox) + " results after " +
                    std::to_string(report_.resultOpens) + " finished diagnoses (in " + scene + ")");
    }
    return true;
}

// Records the first reason only, so later failures cannot cover the cause. It returns false so
// that checks can end with `return Fail(...)`, and puts in the seed and virtual time needed to
// find the spot again.
bool MonkeySoak::Fail(const std::string& why) {
    if (report_.failure.empty()) {
        report_.failure = "seed " + std::to_string(seed_) + ", at " +
                          std::to_string(session_.Engine().Time()) + " s virtual, after " +
                          std::to_string(report_.taps + report_.buttonTaps) + " taps: " + why;
    }
    return false;
}

int MonkeySoak::ReadExeCount() const {
    return CountRows(engine::Files::Combine(session_.DataDir(), userdata::Database::DatabaseName),
                     "SELECT ExeCount FROM UUser LIMIT 1");
}

int MonkeySoak::CountOutboxResults() const {
    return CountRows(engine::Files::Combine(session_.DataDir(), platform::cloud::Outbox::FileName),
                     "SELECT COUNT(*) FROM Items WHERE Type = 1 AND Key LIKE 'Results/%'");
}

int MonkeySoak::CountCaptures() const {
    std::error_code ec;
    int count = 0;
    std::filesystem::path folder = std::filesystem::path(session_.DataDir()) / "Capture";
    // With the error code given, a folder that does not exist yields an empty range instead of
    // throwing, so the count is 0 before the first screenshot.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        count += entry.path().extension() == ".png";
    }
    return count;
}

} // namespace mivora::soak
