#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/ISceneEventHandler.h"
#include "framework/PanelStacker.h"
#include "rx/Observable.h"

#include <string>
#include <vector>

namespace mivora::framework {

class PanelBase;

// The base of every scene controller: reports initialisation at once, shows the registered
// panels flagged for it when the scene starts, logs its destruction, and makes sure the scene
// changer exists before its first frame, so a scene opened directly still gets one.
class SceneBase : public engine::Component, public ISceneEventHandler {
public:
    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override;
    void SceneStart() override;
    void SceneDestroy() override;

    // "Mivora.Title.TitleScene": the controller's class qualified by its namespace.
    std::string QualifiedClassName() const;

protected:
    void Start() override;
    void RegisterPanel(PanelBase* panel);
    // The registered panels still alive, in the order they were registered.
    std::vector<PanelBase*> ScenePanels() const;
    framework::PanelStacker& PanelStacker() { return panelStacker; }
    // Puts the registered panels into the visibility the records describe, without animation,
    // then imports the records. No records behaves as an empty set.
    rx::CompletionStream RestartPanels(const PanelStacker::Histories& histories);

private:
    std::vector<engine::Ref<PanelBase>> scenePanels;
    framework::PanelStacker panelStacker;
};

} // namespace mivora::framework
