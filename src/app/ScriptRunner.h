#pragma once

#include "engine/Terminal.h"

#include "app/Script.h"

#include <cstdio>
#include <string>
#include <vector>

namespace mivora::engine {
class MemoryLogSink;
}

namespace mivora::app {

class Application;

// Runs a parsed script against a booted app, frame by frame, through the same input path as a
// user's taps. A failed command prints "FILE:LINE: why" and ends the run with 1.
class ScriptRunner {
public:
    ScriptRunner(Application& app, engine::MemoryLogSink& log, std::string scriptName,
                 std::FILE* errors = engine::Terminal::Stream());

    // 0 when every command passed (or quit ran), 1 when one failed.
    int Run(const std::vector<Script::Command>& commands);
    const std::string& LastError() const { return lastError_; }

private:
    bool Execute(const Script::Command& command, std::string& why);
    bool Frame(std::string& why);
    bool WaitSeconds(double seconds, std::string& why);
    bool WaitFor(const Script::Command& command, std::string& why);
    bool WaitLog(const Script::Command& command, std::string& why);
    bool Tap(const std::string& target, std::string& why);
    bool Screenshot(const std::string& file, std::string& why);

    Application& app_;
    engine::MemoryLogSink& log_;
    std::string scriptName_;
    std::FILE* errors_;
    std::string lastError_;
    // wait-log looks only at lines after the one its previous success matched.
    int logCursor_ = 0;
    bool quit_ = false;
};

} // namespace mivora::app
