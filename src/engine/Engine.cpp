/*
 * Drives the program one frame at a time and works out when frames may be skipped. Step runs its
 * phases in a fixed order, and active_ gathers from them whether anything happened;
 * SecondsUntilWork turns that, together with pending work, into a wait. Destroy only marks and
 * queues, and ProcessDestroys runs the hooks and lets go of the objects near the end of the frame.
 * Engines nest: the constructor makes this engine, its scheduler and its tweens current and the
 * destructor restores the earlier ones, so engines must be destroyed in reverse order of creation.
 */
#include "engine/Engine.h"

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/SceneData.h"
#include "rx/UnhandledError.h"

#include <algorithm>
#include <functional>

namespace mivora::engine {

namespace {

Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

// Depth first, a parent's components before its children's. An entity that is switched off hides
// its whole subtree. The shared pointers keep the components alive while their hooks run.
void CollectActive(Entity* entity, std::vector<std::shared_ptr<Component>>& out) {
    if (!entity->ActiveSelf() || entity->IsDestroyed()) {
        return;
    }
    for (const auto& c : entity->Components()) {
        if (c->Enabled() && !c->IsDestroyed()) {
            out.push_back(c);
        }
    }
    for (const auto& child : entity->Children()) {
        CollectActive(child.get(), out);
    }
}

// Matches whole path segments only: for "/Root/Panel/Button", "Panel/Button" matches because a
// slash comes before it, while "anel/Button" does not. The path must not be empty, which FindAll
// checks first.
bool PathEndsWith(const Entity* entity, std::string_view path) {
    std::string full = entity->Path();
    if (path.front() == '/') {
        return full == path;
    }
    // Room for the path and the slash before it; without this the subtractions below would wrap
    // around.
    if (full.size() < path.size() + 1) {
        return false;
    }
    return full.compare(full.size() - path.size(), path.size(), path) == 0 &&
           full[full.size() - path.size() - 1] == '/';
}

void CollectMatches(Entity* entity, std::string_view path, bool includeInactive, std::vector<Entity*>& out) {
    if (entity->IsDestroyed() || (!includeInactive && !entity->ActiveSelf())) {
        return;
    }
    if (PathEndsWith(entity, path)) {
        out.push_back(entity);
    }
    for (const auto& child : entity->Children()) {
        CollectMatches(child.get(), path, includeInactive, out);
    }
}

} // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    static long lastId = 0;
    id_ = ++lastId;
    previous_ = CurrentEngine();
    CurrentEngine() = this;
    scheduler_ = std::make_unique<rx::FrameScheduler>(
        [this] { return time_; }, [this](std::function<void()> work) { dispatcher_.Post(std::move(work)); });
    previousScheduler_ = &rx::FrameScheduler::Current();
    rx::FrameScheduler::SetCurrent(scheduler_.get());
    previousTweens_ = &tween::TweenManager::Current();
    tween::TweenManager::SetCurrent(&tweens_);
    // An error that reaches no handler is logged and the app goes on.
    rx::SetUnhandledErrorHandler([](const std::string& what) { Log::Error("Unhandled exception: " + what); });
}

Engine::~Engine() {
    // Comes first, while this engine, its scheduler and its tweens are still current, so OnDestroy
    // hooks can reach them.
    DestroyEverything();
    tweens_.KillAll();
    tween::TweenManager::SetCurrent(previousTweens_);
    rx::FrameScheduler::SetCurrent(previousScheduler_);
    CurrentEngine() = previous_;
}

Engine& Engine::Current() {
    // Needs an engine to exist; callers that may run without one ask HasCurrent first.
    return *CurrentEngine();
}

bool Engine::HasCurrent() {
    return CurrentEngine() != nullptr;
}

void Engine::Step() {
    ++frame_;
    delta_ = clock_->Advance();
    time_ += delta_;
    previousActive_ = active_;
    active_ = requested_ || tweens_.ActiveCount() > 0 || scenes_.HasPending();
    // Cleared before any phase runs, so a request made during this frame survives it and asks for
    // the next one.
    requested_ = false;
    inFrame_ = true;
    scenes_.BeginFrame(frame_);
    tweens_.BeginFrame();
    Guard::Run("input", [this] { onInput.Emit(); });
    // The call stands left of the "or" so that it runs even when the frame is already active; the
    // other way round, short-circuiting would skip the updates. The same goes for the timers, the
    // dispatcher and the destroys below.
    active_ = RunStartsAndUpdates() || active_;
    Guard::Run("a timer", [this] { active_ = scheduler_->Tick() || active_; });
    Guard::Run("a tween", [this] { tweens_.Update(static_cast<float>(delta_)); });
    Guard::Run("late update", [this] { onLateUpdate.Emit(); });
    active_ = dispatcher_.Drain() > 0 || active_;
    Guard::Run("rendering", [this] { onRender.Emit(); });
    Guard::Run("the end of the frame", [this] { onEndOfFrame.Emit(); });
    // Destroys come after rendering and the end-of-frame signal, so those still see the objects,
    // and before pending scene work is processed.
    active_ = ProcessDestroys() || active_;
    Guard::Run("a scene load", [this] { scenes_.ProcessPending(frame_); });
    inFrame_ = false;
}

void Engine::RequestFrame() {
    requested_ = true;
    if (inFrame_) {
        active_ = true;
    }
}

double Engine::SecondsUntilWork() const {
    if (active_ || requested_ || tweens_.ActiveCount() > 0 || scheduler_->HasFrameHooks() ||
        dispatcher_.Pending() > 0 || scenes_.HasPending()) {
        return 0.0;
    }
    // With time_ at 10.0 and the next timer due at 12.5 this gives 2.5; an overdue timer gives 0
    // rather than a negative wait.
    return std::max(0.0, scheduler_->NextDue() - time_);
}

void Engine::Rested() {
    clock_->Rested();
}

bool Engine::RunStartsAndUpdates() {
    // The list is fixed before any hook runs, so a component added by a Start or Update waits for
    // the next frame. Both loops check again whether it is active, since an earlier hook may have
    // disabled or destroyed it.
    std::vector<std::shared_ptr<Component>> active;
    for (const Scene& scene : scenes_.AllScenes()) {
        for (Entity* root : scene.RootObjects()) {
            CollectActive(root, active);
        }
    }
    bool started = false;
    for (const auto& c : active) {
        if (!c->Started() && c->IsActiveAndEnabled()) {
            Guard::Run("Start", [&c] { c->RunStart(); });
            started = true;
        }
    }
    // A second pass, so every Start of this frame has run before the first Update.
    for (const auto& c : active) {
        if (c->Started() && c->IsActiveAndEnabled()) {
            Guard::Run("Update", [&c] { c->RunUpdate(); });
        }
    }
    return started;
}

Entity* Engine::CreateEntity(std::string name) {
    Scene target = scenes_.GetActiveScene();
    if (!target.IsValid()) {
        target = scenes_.PersistentScene();
    }
    return target.CreateRoot(std::move(name));
}

void Engine::Destroy(Entity* entity) {
    if (!entity || entity->IsDestroyed()) {
        return;
    }
    // Marked now, freed later: lookups and updates skip the tree from here on, while raw pointers
    // to it stay valid until ProcessDestroys. The mark also makes a second Destroy a no-op.
    entity->MarkTreeDestroyed();
    // The picture changes at the end of the frame that frees it: a resting loop must run one.
    RequestFrame();
    entitiesToDestroy_.push_back(std::static_pointer_cast<Entity>(entity->shared_from_this()));
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) {
        return;
    }
    component->MarkDestroyed();
    RequestFrame();
    componentsToDestroy_.push_back(std::static_pointer_cast<Component>(component->shared_from_this()));
}

void Engine::DontDestroyOnLoad(Entity* entity) {
    if (!entity) {
        return;
    }
    // The whole tree moves: a child kept apart from its root would lose the parents that place
    // it and switch it on and off.
    Entity* root = entity;
    while (root->Parent()) {
        root = root->Parent();
    }
    std::shared_ptr<SceneData> data = scenes_.PersistentScene().Data();
    if (root->scene_ == data.get()) {
        return;
    }
    // Held here because detaching removes the scene's own reference; the persistent scene takes
    // over below.
    std::shared_ptr<Entity> owned = root->DetachFromOwner();
    root->SetSceneRecursive(data.get());
    data->roots.push_back(owned);
}

Entity* Engine::Find(std::string_view nameOrPath) const {
    auto all = FindAll(nameOrPath, false);
    for (Entity* e : all) {
        if (e->ActiveInHierarchy()) {
            return e;
        }
    }
    return nullptr;
}

std::vector<Entity*> Engine::FindAll(std::string_view nameOrPath, bool includeInactive) const {
    std::vector<Entity*> out;
    if (nameOrPath.empty()) {
        return out;
    }
    for (const Scene& scene : scenes_.AllScenes()) {
        for (Entity* root : scene.RootObjects()) {
            CollectMatches(root, nameOrPath, includeInactive, out);
        }
    }
    return out;
}

void Engine::ReleaseUnusedAssets() {
    onReleaseUnusedAssets.Emit();
}

void Engine::CollectGarbage() {
    // Entities and components are freed deterministically at the end of their frame; what is
    // left to collect is whatever deferred work already finished.
    ProcessDestroys();
}

void Engine::Quit(int exitCode) {
    // Only recorded for the loop to read; Step does not check it, so the frame under way runs to
    // its end.
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::ComponentAdded(const std::shared_ptr<Component>& component) {
    // A new component starts in a frame of its own, and may draw.
    RequestFrame();
    if (scenes_.IsBuilding()) {
        // Awake waits for FlushPendingAwakes, so that it finds the scene fully built.
        pendingAwakes_.push_back(component);
        return;
    }
    Guard::Run("Awake", [&component] { component->RunAwake(); });
}

void Engine::FlushPendingAwakes() {
    while (!pendingAwakes_.empty()) {
        // An Awake may queue more components while the scene is still building; moving the batch
        // out keeps this loop valid, and the outer loop picks up the new ones.
        auto batch = std::move(pendingAwakes_);
        pendingAwakes_.clear();
        for (const auto& c : batch) {
            Guard::Run("Awake", [&c] { c->RunAwake(); });
        }
    }
}

bool Engine::ProcessDestroys() {
    bool any = false;
    // OnDestroy hooks and disposers may destroy more objects, so this repeats until both queues
    // are empty. Each round works on moved-out lists, which new entries cannot disturb.
    while (!entitiesToDestroy_.empty() || !componentsToDestroy_.empty()) {
        any = true;
        auto components = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (const auto& c : components) {
            c->RunDestroy();
            if (c->entity_) {
                c->entity_->RemoveComponent(c.get());
            }
        }
        auto entities = std::move(entitiesToDestroy_);
        entitiesToDestroy_.clear();
        for (const auto& e : entities) {
            // A component that was also destroyed on its own does not run OnDestroy twice:
            // Component::RunDestroy returns early the second time. The batch keeps the entity
            // alive through the detach.
            e->RunDestroyTree();
            e->DetachFromOwner();
        }
    }
    return any;
}

void Engine::DestroyEverything() {
    ProcessDestroys();
    for (const Scene& scene : scenes_.AllScenes()) {
        std::vector<Entity*> roots = scene.RootObjects();
        for (Entity* root : roots) {
            // All roots of the scene are marked before the first hook runs, so an OnDestroy that
            // looks at another root already sees it as destroyed.
            root->MarkTreeDestroyed();
        }
        for (Entity* root : roots) {
            root->RunDestroyTree();
        }
    }
    // Handles what the hooks above queued.
    ProcessDestroys();
}

} // namespace mivora::engine
