#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mivora::engine::sdl {

// Starts programs from an argument vector, never through a shell, so no text given to them can
// be read as a command.
class Process {
public:
    // Runs the program and returns what it printed on stdout, or none when it could not run or
    // failed. Meant for quick queries (fontconfig); it waits for the program.
    static std::optional<std::string> Capture(const std::vector<std::string>& argv);
    // Starts the program and lets it run on its own (a browser or viewer); true when it started.
    static bool Spawn(const std::vector<std::string>& argv, std::string* error = nullptr);
};

} // namespace mivora::engine::sdl
