#pragma once

#include "engine/Object.h"
#include "rx/Disposable.h"
#include "rx/DisposableOwner.h"

#include <functional>
#include <vector>

namespace mivora::engine {

class Entity;
class Engine;

// A behaviour attached to an entity. The hooks follow one contract, which tests check as a
// list of calls: Awake once when added (after the whole scene is built, during a scene load),
// Start once before the component's first Update, Update every frame while the component is
// enabled and its entity active in the hierarchy, OnDestroy once when it is freed.
class Component : public Object, public rx::DisposableOwner {
public:
    ~Component() override;

    Entity& GetEntity() const { return *entity_; }
    bool Enabled() const { return enabled_; }
    void Enabled(bool value) { enabled_ = value; }
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    // Ties a clean-up (usually a subscription's disposal) to this component's lifetime.
    void AddDisposer(std::function<void()> disposer);
    // Ends the subscription when this component is destroyed (rx's AddTo).
    void AddDisposable(rx::Disposable disposable) override;

protected:
    // Runs at once when the component is attached, before Awake (which a scene build defers):
    // a component adds the components it cannot work without here, so they exist right after
    // AddComponent returns.
    virtual void OnAttach() {}
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class Entity;
    friend class Engine;

    void RunAwake();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunDestroy();

    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRan_ = false;
    std::vector<std::function<void()>> disposers_;
};

} // namespace mivora::engine
