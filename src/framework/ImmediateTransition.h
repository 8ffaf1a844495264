#pragma once

#include "framework/Transition.h"

namespace mivora::framework {

// No effect at all: both halves deliver at once.
class ImmediateTransition : public Transition {
public:
    rx::CompletionStream Begin() override { return rx::ReturnUnit(); }
};

} // namespace mivora::framework
