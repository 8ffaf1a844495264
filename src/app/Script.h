#pragma once

#include <string>
#include <vector>

namespace mivora::app {

// A parsed automation script: one command a line, blank lines and lines starting with '#'
// skipped. Parsing checks every line before anything runs.
class Script {
public:
    enum class Commands : int {
        Wait,
        Frames,
        WaitFor,
        WaitLog,
        Tap,
        ExpectLog,
        ExpectNoLog,
        Screenshot,
        Quit
    };

    struct Command {
        Commands command = Commands::Quit;
        int line = 0;
        std::string text;    // TARGET, TEXT or FILE
        double number = 0.0; // SECONDS, N, or the time limit
    };

    static constexpr double DefaultLimitSeconds = 10.0;

    // Fails with the number of the first line that cannot be parsed and why.
    struct ParseResult {
        bool ok = false;
        std::vector<Command> commands;
        int errorLine = 0;
        std::string error;
    };

    static ParseResult Parse(const std::string& source);
    static const char* CommandName(Commands command);
};

} // namespace mivora::app
