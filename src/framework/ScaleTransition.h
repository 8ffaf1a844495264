#pragma once

#include "framework/PanelTransition.h"
#include "framework/SystemPanels.h"

namespace mivora::framework {

// Grows the system canvas's round filter to cover the screen and shrinks it to uncover it.
class ScaleTransition : public PanelTransition<ScalePanel> {
public:
    ScaleTransition() : PanelTransition(SystemPanels::ScalePanelName) {}
};

} // namespace mivora::framework
