#pragma once

#include "framework/Transition.h"

namespace mivora::framework {

// A change of scene played with one of the system canvas's filters: the panel's FadeOut covers
// the screen, its FadeIn uncovers it. The filter is looked up at each half, so a canvas rebuilt
// between two changes is found again; without it the half ends with an error naming it.
// Made for FadePanel and ScalePanel, the two filters the canvas has.
template <typename Panel> class PanelTransition : public Transition {
public:
    rx::CompletionStream Begin() override;
    rx::CompletionStream OnSceneAwakeFinished() override;

protected:
    explicit PanelTransition(const char* childName) : panelName(childName) {}

private:
    Panel* GetFadePanel() const;

    const char* panelName;
};

class FadePanel;
class ScalePanel;
extern template class PanelTransition<FadePanel>;
extern template class PanelTransition<ScalePanel>;

} // namespace mivora::framework
