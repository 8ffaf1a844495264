#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mivora::engine {

struct SceneData;
class Scene;

// A named node of a scene: an active flag, children in order and components. The scene owns
// its root entities, an entity owns its children and components; everyone else holds Ref<T>.
class Entity : public Object {
public:
    explicit Entity(std::string name);
    ~Entity() override;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { activeSelf_ = active; }

    Entity* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<Entity>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Entity* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // The slash-separated path from the scene root, "/SystemCanvas/FadePanel".
    std::string Path() const;
    Scene GetScene() const;

    // Creates a child entity at the end of the child list (drawn last, on top).
    Entity* CreateChild(std::string name);
    // Moves this entity under another parent (nullptr: a root of the same scene), at the end.
    void SetParent(Entity* parent);
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a relative path "A/B"; inactive ones included.
    Entity* Find(std::string_view path) const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(component);
        return raw;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (auto* match = dynamic_cast<T*>(c.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (auto* match = dynamic_cast<T*>(c.get())) {
                    out.push_back(match);
                }
            }
        }
        return out;
    }

    // The entity first, then its descendants depth first; inactive ones skipped unless asked.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    template <typename T> T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->parent_) {
            if (auto* match = e->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class Scene;

    void Attach(const std::shared_ptr<Component>& component);
    void MarkTreeDestroyed();
    // Runs OnDestroy of the whole subtree, children first, then this entity's components.
    void RunDestroyTree();
    void RemoveComponent(Component* component);
    std::shared_ptr<Entity> DetachFromOwner();
    void SetSceneRecursive(SceneData* scene);

    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) {
            return;
        }
        if (IsDestroyed()) {
            return;
        }
        for (T* match : GetComponents<T>()) {
            out.push_back(match);
        }
        for (const auto& child : children_) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string name_;
    bool activeSelf_ = true;
    Entity* parent_ = nullptr;
    SceneData* scene_ = nullptr;
    std::vector<std::shared_ptr<Entity>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace mivora::engine
