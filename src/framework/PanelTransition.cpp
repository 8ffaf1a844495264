/*
 * Plays both halves of a change of scene through a filter found by name on the system canvas. Each
 * half looks the filter up anew and returns its fade stream, or an error stream when it is not
 * found.
 */
#include "framework/PanelTransition.h"

#include "framework/FadePanel.h"
#include "framework/MissingPanel.h"
#include "framework/ScalePanel.h"
#include "framework/SystemPanels.h"

namespace mivora::framework {

template <typename Panel> Panel* PanelTransition<Panel>::GetFadePanel() const {
    return SystemPanels::Find<Panel>(panelName);
}

template <typename Panel> rx::CompletionStream PanelTransition<Panel>::Begin() {
    Panel* panel = GetFadePanel();
    return panel ? panel->FadeOut() : MissingPanel::Error(panelName);
}

template <typename Panel> rx::CompletionStream PanelTransition<Panel>::OnSceneAwakeFinished() {
    Panel* panel = GetFadePanel();
    return panel ? panel->FadeIn() : MissingPanel::Error(panelName);
}

// The member bodies live only in this file, so a transition over another filter type needs its own
// line here, or it will not link.
template class PanelTransition<FadePanel>;
template class PanelTransition<ScalePanel>;

} // namespace mivora::framework
