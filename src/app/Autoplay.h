#pragma once

#include "engine/Terminal.h"

#include "engine/Ref.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace mivora::engine {
class Button;
}

namespace mivora::app {

class Application;
class Finger;

// Plays whole rounds as a user would, with seeded random taps: play on the home screen, an
// answer to every question, the message after the last one, the reveal, the detail, home. It
// copes with what a user meets on the way: the review dialog is answered "later" and a
// full-screen ad is closed with its close button. Every result goes to `out` as its own line.
//
// Taps are real pointer presses at a button's centre, made only when the button is reachable
// there, with a random pause between them. Rounds are counted by the screens the app shows, not
// by the taps made: a round starts when the questions open and ends when the home screen is
// back, so a tap the app drops or takes twice cannot make autoplay lose count.
class Autoplay {
public:
    // A screen that offers nothing to tap for this long is reported as stuck.
    static constexpr double StuckSeconds = 120.0;

    // Listens to the app's log for the result lines; attach before the app boots.
    Autoplay(Application& app, int rounds, std::uint64_t seed, std::FILE* out = stdout,
             std::FILE* errors = engine::Terminal::Stream());
    ~Autoplay();

    // Runs frames until the rounds are played: 0, or 1 when the app got stuck or stopped.
    int Run();
    // Looks at the frame just run and taps if it is time; false once the run is over.
    bool AfterFrame();

    int RoundsFinished() const { return roundsFinished_; }
    int ResultsPrinted() const { return results_; }
    int ExitCode() const { return exitCode_; }

private:
    void PrintResults();
    void FollowScene();
    // The next button to tap, or none.
    engine::Button* Choose();
    engine::Button* RandomAnswer();
    void Tap(engine::Button& button);
    bool Finish(int code, const std::string& why);
    std::string WhereWeAre() const;

    class ResultLines;

    Application& app_;
    std::shared_ptr<ResultLines> resultLines_;
    int rounds_;
    std::FILE* out_;
    std::FILE* errors_;
    std::mt19937_64 random_;
    int results_ = 0;
    std::string scene_;
    bool roundOpen_ = false;
    int roundsStarted_ = 0;
    int roundsFinished_ = 0;
    engine::Ref<engine::Button> chosenAnswer_;
    std::unique_ptr<Finger> finger_;
    double nextTapAt_ = 0.0;
    double lastTapAt_ = 0.0;
    bool over_ = false;
    int exitCode_ = 0;
};

} // namespace mivora::app
