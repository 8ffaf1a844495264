#pragma once

#include "rx/Observable.h"

#include <any>

namespace mivora::framework {

// Everything that can be given content, shown and hidden, with or without animation.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual rx::CompletionStream Prepare(std::any context = {}) = 0;
    virtual rx::CompletionStream Show() = 0;
    virtual rx::CompletionStream ShowImmediately() = 0;
    virtual rx::CompletionStream Hide() = 0;
    virtual rx::CompletionStream HideImmediately() = 0;
};

} // namespace mivora::framework
