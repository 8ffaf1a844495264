// Any bytes as an automation script: the parser either gives commands or names the first line it
// cannot read and why; it never throws, and what it gives is consistent with the text.
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using mivora::app::Script;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckCommand(const Script::Command& c, int lines) {
    Check(c.line >= 1 && c.line <= lines);
    Check(std::isfinite(c.number) && c.number >= 0.0);
    switch (c.command) {
    case Script::Commands::Frames:
        Check(c.number == std::floor(c.number));
        break;
    case Script::Commands::WaitFor:
    case Script::Commands::WaitLog:
        Check(!c.text.empty() && c.number > 0.0);
        break;
    case Script::Commands::Tap:
        Check(!c.text.empty() && c.text.find_first_of(" \t") == std::string::npos);
        break;
    case Script::Commands::ExpectLog:
    case Script::Commands::ExpectNoLog:
    case Script::Commands::Screenshot:
        Check(!c.text.empty());
        break;
    case Script::Commands::Wait:
    case Script::Commands::Quit:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    Script::ParseResult result = Script::Parse(source);
    int lines = static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1;
    if (!result.ok) {
        Check(result.errorLine >= 1 && result.errorLine <= lines && !result.error.empty());
        return 0;
    }
    int previous = 0;
    for (const auto& command : result.commands) {
        CheckCommand(command, lines);
        Check(command.line > previous); // one command a line, in order
        previous = command.line;
    }
    return 0;
}
