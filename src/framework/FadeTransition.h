#pragma once

#include "framework/Transition.h"

namespace mivora::framework {

class FadePanel;

// Fades the system canvas's filter in to cover the screen and out to uncover it.
class FadeTransition : public Transition {
public:
    rx::CompletionStream Begin() override;
    rx::CompletionStream OnSceneAwakeFinished() override;

private:
    FadePanel* GetFadePanel();
};

} // namespace mivora::framework
