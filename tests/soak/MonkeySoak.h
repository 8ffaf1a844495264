#pragma once

#include "app/HeadlessSession.h"
#include "base/Vector2.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

    explicit MonkeySoak(std::uint64_t seed);
    ~MonkeySoak();

    Report Run(double virtualSeconds);

private:
    bool Frame();
    bool Tap();
    Vector2 RandomPoint();
    bool RandomButtonCentre(Vector2& centre);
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
    std::shared_ptr<ErrorLines> errors_;
    app::HeadlessSession session_;
    Report report_;
    double transitionSince_ = -1.0;
};

} // namespace mivora::soak
