/*
 * Plays a change of scene with the system canvas's scale filter: growing it covers the old scene,
 * shrinking it uncovers the new one. The filter is looked up for each half, and its absence yields
 * an error stream.
 */
#include "framework/ScaleTransition.h"

#include "framework/MissingPanel.h"
#include "framework/ScalePanel.h"
#include "framework/SystemPanels.h"

namespace mivora::framework {

ScalePanel* ScaleTransition::GetFadePanel() {
    return SystemPanels::Find<ScalePanel>(SystemPanels::ScalePanelName);
}

rx::CompletionStream ScaleTransition::Begin() {
    ScalePanel* panel = GetFadePanel();
    return panel ? panel->FadeOut() : MissingPanel::Error(SystemPanels::ScalePanelName);
}

rx::CompletionStream ScaleTransition::OnSceneAwakeFinished() {
    ScalePanel* panel = GetFadePanel();
    return panel ? panel->FadeIn() : MissingPanel::Error(SystemPanels::ScalePanelName);
}

} // namespace mivora::framework
