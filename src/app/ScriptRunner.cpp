/*
 * Runs the commands of a script in order and turns the outcome into an exit code. Run passes each
 * command to Execute, which picks the helper; a helper that fails returns false with its reason,
 * and Run puts the script name, line and command in front. The waiting helpers advance the app
 * only through Frame, testing their condition between frames, and measure time on the engine's
 * clock.
 */
#include "app/ScriptRunner.h"

#include "app/Application.h"
#include "app/Finger.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/sdl/Host.h"

#include <cmath>

namespace mivora::app {

using engine::Entity;

namespace {

// %g drops trailing zeros, so a limit of 10 is printed as 10 and not 10.000000.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

} // namespace

ScriptRunner::ScriptRunner(Application& app, engine::MemoryLogSink& log, std::string scriptName,
                           std::FILE* errors)
    : app_(app), log_(log), scriptName_(std::move(scriptName)), errors_(errors) {}

int ScriptRunner::Run(const std::vector<Script::Command>& commands) {
    for (const auto& command : commands) {
        std::string why;
        if (!Execute(command, why)) {
            if (app_.QuitBySignal()) {
                return 0; // asked to quit from outside: the script ends with the run
            }
            lastError_ = scriptName_ + ":" + std::to_string(command.line) + ": " +
                         Script::CommandName(command.command) + ": " + why;
            // The stream may be null; the message can still be read through LastError.
            if (errors_) {
                std::fprintf(errors_, "%s\n", lastError_.c_str());
            }
            return 1;
        }
        // Looked at after each command that succeeds, so nothing behind a quit is run.
        if (quit_) {
            break;
        }
    }
    return 0;
}

// Turns a stopped app into an ordinary command failure. Every loop here must leave when this
// returns false, or it would go on waiting for an app that no longer steps.
bool ScriptRunner::Frame(std::string& why) {
    if (!app_.StepFrame()) {
        why = "the app stopped (exit code " + std::to_string(app_.ExitCode()) + ")";
        return false;
    }
    return true;
}

bool ScriptRunner::WaitSeconds(double seconds, std::string& why) {
    engine::Engine& engine = app_.Engine();
    // Frame times are added up in floating point and can land a hair below the target; the small
    // slack keeps that from costing an extra frame. A wait of 0 runs no frame.
    double until = engine.Time() + seconds - 1e-9;
    while (engine.Time() < until) {
        if (!Frame(why)) {
            return false;
        }
    }
    return true;
}

bool ScriptRunner::WaitFor(const Script::Command& command, std::string& why) {
    engine::Engine& engine = app_.Engine();
    double until = engine.Time() + command.number;
    for (;;) {
        std::string reason;
        // Searching before the time is tested means a target already there costs no frame, and one
        // that appears in the last frame still counts.
        if (Finger::Find(engine, command.text, reason)) {
            return true;
        }
        // More than one match is not something to wait out, so it fails at once. This relies on
        // the wording of the reason Finger::Find gives: without that word the command would run on
        // to its time limit.
        if (reason.find("ambiguous") != std::string::npos) {
            why = reason;
            return false;
        }
        if (engine.Time() >= until) {
            why = command.text + " did not become active within " + Number(command.number) + " s (" + reason +
                  ")";
            return false;
        }
        if (!Frame(why)) {
            return false;
        }
    }
}

bool ScriptRunner::WaitLog(const Script::Command& command, std::string& why) {
    engine::Engine& engine = app_.Engine();
    double until = engine.Time() + command.number;
    for (;;) {
        int index = log_.Find(command.text, logCursor_);
        if (index >= 0) {
            // A match at index 7 moves the cursor to 8, so two equal wait-log commands need two
            // separate lines. A timeout leaves the cursor where it was.
            logCursor_ = index + 1;
            return true;
        }
        if (engine.Time() >= until) {
            why = "no log line containing \"" + command.text + "\" within " + Number(command.number) + " s";
            return false;
        }
        if (!Frame(why)) {
            return false;
        }
    }
}

bool ScriptRunner::Tap(const std::string& target, std::string& why) {
    Entity* entity = Finger::Find(app_.Engine(), target, why);
    if (!entity) {
        return false;
    }
    // Finger gets Frame as its way to advance the app, so an app that stops in the middle of a tap
    // is reported like in the other commands.
    Finger finger(app_, [this](std::string& frameWhy) { return Frame(frameWhy); });
    bool ok = finger.Tap(*entity, why);
    const Finger::Touch& touch = finger.LastTouch();
    // Says what took the press, so a tap that a blocker swallowed is easy to see in the log.
    if (ok || touch.pressed != "nothing") {
        engine::Log::Info("Tap: " + entity->Path() + " at (" + Number(std::round(touch.point.x)) + ", " +
                          Number(std::round(touch.point.y)) + "), pressed " + touch.pressed);
    }
    return ok;
}

bool ScriptRunner::Screenshot(const std::string& file, std::string& why) {
    if (!app_.GetHost().SaveScreenshot(file, &why)) {
        why = file + ": " + why;
        return false;
    }
    return true;
}

bool ScriptRunner::Execute(const Script::Command& command, std::string& why) {
    using C = Script::Commands;
    switch (command.command) {
    case C::Wait:
        return WaitSeconds(command.number, why);
    case C::Frames:
        // Parsing has refused fractions, so the cast loses nothing.
        for (long i = 0; i < static_cast<long>(command.number); ++i) {
            if (!Frame(why)) {
                return false;
            }
        }
        return true;
    case C::WaitFor:
        return WaitFor(command, why);
    case C::WaitLog:
        return WaitLog(command, why);
    case C::Tap:
        return Tap(command.text, why);
    case C::ExpectLog:
        // Neither expect command uses the wait-log cursor: a line that a wait-log has already
        // matched still counts.
        if (!log_.Contains(command.text)) {
            why = "no log line contains \"" + command.text + "\"";
            return false;
        }
        return true;
    case C::ExpectNoLog: {
        int index = log_.Find(command.text);
        if (index >= 0) {
            why = "a log line contains \"" + command.text +
                  "\": " + log_.Messages()[static_cast<std::size_t>(index)];
            return false;
        }
        return true;
    }
    case C::Screenshot:
        return Screenshot(command.text, why);
    case C::Quit:
        quit_ = true;
        return true;
    }
    return false;
}

} // namespace mivora::app
