#pragma once

#include "rx/Observable.h"
#include "rx/Return.h"

#include <stdexcept>
#include <string>

namespace mivora::framework {

// A transition whose filter is not on the system canvas cannot play: its half ends with an
// error naming what is missing (the scene changer logs it and carries on).
class MissingPanel {
public:
    static rx::CompletionStream Error(const std::string& name) {
        return rx::Throw<rx::Unit>(
            std::make_exception_ptr(std::runtime_error("the system canvas has no " + name)));
    }
};

} // namespace mivora::framework
