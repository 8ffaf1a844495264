#pragma once

#include "framework/PanelTransition.h"
#include "framework/SystemPanels.h"

namespace mivora::framework {

// Fades the system canvas's filter in to cover the screen and out to uncover it.
class FadeTransition : public PanelTransition<FadePanel> {
public:
    FadeTransition() : PanelTransition(SystemPanels::FadePanelName) {}
};

} // namespace mivora::framework
