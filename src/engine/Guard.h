#pragma once

#include "engine/Log.h"

#include <exception>
#include <string>

namespace mivora::engine {

// Runs one piece of the frame so that an exception thrown inside it is logged at error level
// and the frame goes on with the next piece: a fault in one component never stops the app.
class Guard {
public:
    template <typename F> static bool Run(const char* what, F&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            Log::Error(std::string("Unhandled exception in ") + what + ": " + e.what());
        } catch (...) {
            Log::Error(std::string("Unhandled exception in ") + what);
        }
        return false;
    }
};

} // namespace mivora::engine
