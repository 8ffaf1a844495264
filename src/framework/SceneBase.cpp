/*
 * Supplies the default behaviour of a scene controller around a list of registered panels and a
 * record of their visibility. The scene changer calls SceneAwake, then SceneStart, which shows the
 * flagged panels. A scene that returns with saved records can instead use RestartPanels to put its
 * panels back without motion. Panels are held by weak references, so one destroyed meanwhile is
 * skipped.
 */
#include "framework/SceneBase.h"

#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/PanelBase.h"
#include "framework/SceneChanger.h"
#include "rx/WhenAll.h"

#include <typeinfo>

namespace mivora::framework {

void SceneBase::SceneAwake(std::any, std::any, rx::ObserverPtr<rx::Unit> onSceneInitialized) {
    onSceneInitialized->OnNext(rx::Unit{});
    onSceneInitialized->OnCompleted();
    engine::Log::Info("OnSceneAwake " + GetEntity().Name());
}

void SceneBase::SceneStart() {
    std::vector<rx::CompletionStream> shows;
    for (PanelBase* panel : ScenePanels()) {
        if (panel->ShowAtInitialization()) {
            shows.push_back(panel->Show());
        }
    }
    // Show has already started each animation; the subscription is what lets the panels' status
    // change when they end.
    AddDisposable(rx::WhenAll(shows).Subscribe());
}

void SceneBase::SceneDestroy() {
    engine::Log::Info(QualifiedClassName() + " is destoryed.");
}

std::string SceneBase::QualifiedClassName() const {
    // The object is polymorphic, so typeid gives the derived controller's class, not SceneBase.
    return engine::TypeName::Dotted(typeid(*this));
}

void SceneBase::RegisterPanel(PanelBase* panel) {
    scenePanels.emplace_back(panel);
}

std::vector<PanelBase*> SceneBase::ScenePanels() const {
    std::vector<PanelBase*> live;
    for (const auto& panel : scenePanels) {
        if (PanelBase* alive = panel.Get()) {
            live.push_back(alive);
        }
    }
    return live;
}

void SceneBase::Start() {
    SceneChanger::SetupInstance();
}

// Records are matched to panels by the name of the panel's object, and the first match decides.
// The pointer captured below keeps the records alive until they are imported, after every panel
// has reached its state.
rx::CompletionStream SceneBase::RestartPanels(const PanelStacker::Histories& histories) {
    std::vector<rx::CompletionStream> streams;
    for (PanelBase* panel : ScenePanels()) {
        const PanelStacker::History* match = nullptr;
        if (histories) {
            for (const auto& h : *histories) {
                if (h.Name() == panel->GetEntity().Name()) {
                    match = &h;
                    break;
                }
            }
        }
        // A record outranks the flag: a panel flagged to show but recorded as hidden is hidden.
        // Without a record the flag decides, and an unflagged panel is left as it is.
        if (match) {
            streams.push_back(match->IsShow() ? panel->ShowImmediately() : panel->HideImmediately());
        } else if (panel->ShowAtInitialization()) {
            streams.push_back(panel->ShowImmediately());
        }
    }
    return rx::WhenAll(streams).Tap(engine::IfAlive(this, [histories](SceneBase& scene, const rx::Unit&) {
        scene.panelStacker.ImportHistories(histories);
    }));
}

} // namespace mivora::framework
