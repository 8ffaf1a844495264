#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

class Entity;
struct SceneData;

// The value the engine hands out for a loaded scene. It keeps its name after the scene was
// unloaded (the unloaded notification still needs it), but is no longer valid then.
// The default handle is the empty one: no scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(const std::shared_ptr<SceneData>& data);

    bool IsValid() const;
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    std::vector<Entity*> RootObjects() const;
    // A new root entity at the end of the scene's root list.
    Entity* CreateRoot(std::string name) const;
    // A root by name, or a path "Root/Child" from it; inactive ones included.
    Entity* Find(std::string_view path) const;

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }
    bool operator!=(const Scene& other) const { return !(*this == other); }

private:
    friend class SceneManager;
    friend class Engine;
    std::shared_ptr<SceneData> Data() const { return data_.lock(); }

    std::weak_ptr<SceneData> data_;
    std::string name_;
    int handle_ = 0;
};

} // namespace mivora::engine
