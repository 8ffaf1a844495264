/*
 * Maps the transition's two moments to the fade panel: Begin covers the screen,
 * OnSceneAwakeFinished uncovers it. The panel is looked up at each step, and if none is found the
 * step returns MissingPanel's error stream instead.
 */
#include "framework/FadeTransition.h"

#include "framework/FadePanel.h"
#include "framework/MissingPanel.h"
#include "framework/SystemPanels.h"

namespace mivora::framework {

FadePanel* FadeTransition::GetFadePanel() {
    return SystemPanels::Find<FadePanel>(SystemPanels::FadePanelName);
}

rx::CompletionStream FadeTransition::Begin() {
    FadePanel* panel = GetFadePanel();
    return panel ? panel->FadeOut() : MissingPanel::Error(SystemPanels::FadePanelName);
}

rx::CompletionStream FadeTransition::OnSceneAwakeFinished() {
    FadePanel* panel = GetFadePanel();
    return panel ? panel->FadeIn() : MissingPanel::Error(SystemPanels::FadePanelName);
}

} // namespace mivora::framework
