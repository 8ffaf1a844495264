/*
 * Implements a handle that copies a scene's name and number but holds its data only weakly. Each
 * lookup locks the data first and gives false, null or an empty list once it is gone.
 */
#include "engine/Scene.h"

#include "engine/Entity.h"
#include "engine/SceneData.h"

namespace mivora::engine {

Scene::Scene(const std::shared_ptr<SceneData>& data) : data_(data) {
    if (data) {
        name_ = data->name;
        handle_ = data->handle;
    }
}

bool Scene::IsValid() const {
    auto data = Data();
    return data && data->loaded;
}

std::vector<Entity*> Scene::RootObjects() const {
    std::vector<Entity*> out;
    if (auto data = Data()) {
        for (const auto& root : data->roots) {
            if (!root->IsDestroyed()) {
                out.push_back(root.get());
            }
        }
    }
    return out;
}

Entity* Scene::CreateRoot(std::string name) const {
    auto data = Data();
    if (!data) {
        return nullptr;
    }
    auto entity = std::make_shared<Entity>(std::move(name));
    entity->SetSceneRecursive(data.get());
    data->roots.push_back(entity);
    return entity.get();
}

Entity* Scene::Find(std::string_view path) const {
    // For "Root/Child" the head is "Root" and "Child" is searched below it; without a slash the
    // head is the whole path. Roots may share a name, so a failed search moves on to the next
    // match.
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Entity* root : RootObjects()) {
        if (root->Name() == head) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (Entity* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace mivora::engine
