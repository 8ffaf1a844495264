#pragma once

#include "app/HeadlessSession.h"
#include "base/Vector2.h"
#include "support/AdFill.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace mivora::engine {
class Button;
}

namespace mivora::soak {

// A monkey that plays the whole app headless for a stretch of virtual time: seeded random taps
// anywhere on the screen and on random buttons that would take them, held for a few frames,
// sometimes dragged off before the release, with random pauses between. After every frame and
// every tap it checks what must always hold, and stops at the first broken rule.
class MonkeySoak {
public:
    struct Report {
        long frames = 0;
        long taps = 0;         // presses and releases at random points
        long buttonTaps = 0;   // presses aimed at an interactable button
        int titleOpens = 0;    // times the title scene loaded
        int questionOpens = 0; // play taps the title accepted: each opens the question scene
        int resultOpens = 0;   // finished diagnoses: each opens the result scene
        int exeCount = 0;      // as the user database says at the end
        int outboxResults = 0; // result records waiting in the outbox at the end
        double longestTransition = 0.0;
        std::vector<std::string> errorLines; // the expected ones, for the record
        std::string failure;                 // the first broken rule, empty when none
    };

    // Error lines that are part of a normal offline run (the cloud check fails without a
    // configured database). Everything else at error level is a failure.
    static const std::vector<std::string>& ExpectedErrors();
    static constexpr double MaxTransitionSeconds = 2.0;
    // Longer than any wait the app makes a user sit through (reveal, screenshot, ads).
    static constexpr double MaxSecondsWithNothingToTap = 30.0;

    // `houseAds` false plays without any ad filling, so the ways out of the result have nothing
    // to wait for and a second tap lands in the middle of the change of scene.
    explicit MonkeySoak(std::uint64_t seed, bool houseAds = true);
    ~MonkeySoak();

    Report Run(double virtualSeconds);

private:
    bool Frame();
    bool Tap();
    Vector2 RandomPoint();
    bool RandomButtonCentre(Vector2& centre);
    std::vector<engine::Button*> Buttons();
    void OnSceneLoaded(const std::string& scene);
    bool CheckSomethingToTap();
    bool CheckFrame();
    bool CheckAtRest();
    bool CheckNewLogLines();
    bool Fail(const std::string& why);
    int ReadExeCount() const;
    int CountOutboxResults() const;
    int CountCaptures() const;

    class ErrorLines;

    std::uint64_t seed_;
    std::mt19937_64 random_;
    testing::AdFill adFill_;
    std::shared_ptr<ErrorLines> errors_;
    app::HeadlessSession session_;
    Report report_;
    double transitionSince_ = -1.0;
    double lastReachable_ = 0.0;
    std::string lastLoaded_;
};

} // namespace mivora::soak
