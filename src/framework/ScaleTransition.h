#pragma once

#include "framework/Transition.h"

namespace mivora::framework {

class ScalePanel;

// Grows the system canvas's round filter to cover the screen and shrinks it to uncover it.
class ScaleTransition : public Transition {
public:
    rx::CompletionStream Begin() override;
    rx::CompletionStream OnSceneAwakeFinished() override;

private:
    ScalePanel* GetFadePanel();
};

} // namespace mivora::framework
