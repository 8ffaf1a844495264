/*
 * Keeps the entity tree and its ownership: a parent owns its children, a scene owns its roots, and
 * parent_ and scene_ are plain pointers back. Moves go through DetachFromOwner, which hands the
 * owning reference to the caller, who must store it elsewhere or let the entity go. Destruction
 * has two steps, MarkTreeDestroyed first and RunDestroyTree later, both called by Engine.
 */
#include "engine/Entity.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneData.h"

#include <algorithm>

namespace mivora::engine {

namespace {

template <typename T> std::shared_ptr<T> Take(std::vector<std::shared_ptr<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    if (it == list.end()) {
        return nullptr;
    }
    // Copied before the erase, which might otherwise drop the last reference and free the item.
    std::shared_ptr<T> taken = *it;
    list.erase(it);
    return taken;
}

} // namespace

Entity::Entity(std::string name) : name_(std::move(name)) {}

Entity::~Entity() = default;

bool Entity::ActiveInHierarchy() const {
    for (const Entity* e = this; e; e = e->parent_) {
        if (!e->activeSelf_ || e->IsDestroyed()) {
            return false;
        }
    }
    return true;
}

std::string Entity::Path() const {
    std::string path;
    for (const Entity* e = this; e; e = e->parent_) {
        // Built from the leaf up: "/Button", then "/Panel/Button", then "/Root/Panel/Button".
        path.insert(0, "/" + e->name_);
    }
    return path;
}

Scene Entity::GetScene() const {
    if (!scene_ || !Engine::HasCurrent()) {
        return Scene();
    }
    return Engine::Current().Scenes().SceneOf(scene_);
}

Entity* Entity::CreateChild(std::string name) {
    auto child = std::make_shared<Entity>(std::move(name));
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    children_.push_back(child);
    return child.get();
}

std::shared_ptr<Entity> Entity::DetachFromOwner() {
    if (parent_) {
        auto self = Take(parent_->children_, static_cast<const Entity*>(this));
        // scene_ stays set, so SetParent with null can put the entity among the roots of the same
        // scene.
        parent_ = nullptr;
        return self;
    }
    if (scene_) {
        return Take(scene_->roots, static_cast<const Entity*>(this));
    }
    return std::static_pointer_cast<Entity>(shared_from_this());
}

void Entity::SetParent(Entity* parent) {
    if (parent == parent_ || parent == this) {
        return;
    }
    for (Entity* up = parent; up; up = up->parent_) {
        if (up == this) {
            return; // would make a cycle
        }
    }
    std::shared_ptr<Entity> self = DetachFromOwner();
    if (parent) {
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(self);
    } else if (scene_) {
        scene_->roots.push_back(self);
    }
}

int Entity::SiblingIndex() const {
    // With neither parent nor scene this searches the entity's own children, where it cannot be,
    // and so returns -1.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots : children_);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Entity::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots;
    auto self = Take(list, static_cast<const Entity*>(this));
    if (self) {
        list.push_back(self);
    }
}

void Entity::SetAsFirstSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots;
    auto self = Take(list, static_cast<const Entity*>(this));
    if (self) {
        list.insert(list.begin(), self);
    }
}

Entity* Entity::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->IsDestroyed() || child->name_ != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child.get();
        }
        // Siblings may share a name: for "A/B", when the first A has no B the loop goes on to the
        // next A. Inactive children are found too, unlike in Engine::Find.
        if (Entity* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

void Entity::Attach(const std::shared_ptr<Component>& component) {
    component->entity_ = this;
    components_.push_back(component);
    // The component is already listed and knows its entity, so OnAttach can add others; those are
    // handed to the engine first and so awake before this one.
    component->OnAttach();
    if (Engine::HasCurrent()) {
        Engine::Current().ComponentAdded(component);
    } else {
        component->RunAwake();
    }
}

void Entity::MarkTreeDestroyed() {
    // Only sets marks and runs no hooks, so the whole tree counts as destroyed before any
    // OnDestroy sees it.
    MarkDestroyed();
    for (const auto& c : components_) {
        c->MarkDestroyed();
    }
    for (const auto& child : children_) {
        child->MarkTreeDestroyed();
    }
}

void Entity::RunDestroyTree() {
    // Copies, because OnDestroy may change these lists; they also keep the objects alive during
    // the loops. Children finish before their parent's components.
    auto children = children_;
    for (const auto& child : children) {
        child->RunDestroyTree();
    }
    auto components = components_;
    for (const auto& c : components) {
        c->RunDestroy();
    }
}

void Entity::RemoveComponent(Component* component) {
    Take(components_, static_cast<const Component*>(component));
}

void Entity::SetSceneRecursive(SceneData* scene) {
    scene_ = scene;
    // The whole subtree must follow, since each entity stores its own scene pointer.
    for (const auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

} // namespace mivora::engine
