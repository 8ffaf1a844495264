#include "engine/sdl/Process.h"

// A page cannot start programs: every request says so and does nothing.

namespace mivora::engine::sdl {

std::optional<std::string> Process::Capture(const std::vector<std::string>&) {
    return std::nullopt;
}

bool Process::Spawn(const std::vector<std::string>&, std::string* error) {
    if (error) {
        *error = "programs cannot be started from a web page";
    }
    return false;
}

} // namespace mivora::engine::sdl
