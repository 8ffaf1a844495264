#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"
#include "engine/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mivora::engine {

struct SceneData;

// Loads and unloads scenes by name, additively, from registered builder functions. Every load
// and unload completes at the end of a later frame than the one that asked for it, never
// inside the call: the scene changer relies on that ordering.
class SceneManager {
public:
    using Builder = std::function<void(Scene)>;

    SceneManager();
    ~SceneManager();

    void RegisterBuilder(const std::string& name, Builder builder);
    bool HasBuilder(const std::string& name) const;

    // Loads synchronously and makes it the active scene: only for the first scene at boot.
    Scene LoadFirstScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);

    Scene GetActiveScene() const;
    bool SetActiveScene(const Scene& scene);
    Scene GetSceneByName(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene GetSceneAt(int index) const;
    // Entities kept across loads live here; it is never unloaded and not counted.
    Scene PersistentScene() const;
    // Loaded scenes in load order, the persistent one last.
    std::vector<Scene> AllScenes() const;
    Scene SceneOf(const SceneData* data) const;

    Signal<Scene> sceneLoaded;
    Signal<Scene> sceneUnloaded;

    // Start of frame: requests from now on belong to this frame.
    void BeginFrame(long frame) { currentFrame_ = frame; }
    // End of frame: completes the loads and unloads asked for before this frame.
    void ProcessPending(long frame);
    // Loads or unloads that a later frame completes.
    bool HasPending() const { return !pending_.empty(); }
    bool IsBuilding() const { return building_; }

private:
    struct Pending {
        bool load;
        std::string name;
        std::weak_ptr<SceneData> target;
        std::shared_ptr<AsyncOperation> operation;
        long frame;
    };

    std::shared_ptr<SceneData> Build(const std::string& name);
    void CompleteLoad(Pending& pending);
    void CompleteUnload(Pending& pending);

    std::map<std::string, Builder> builders_;
    std::vector<std::shared_ptr<SceneData>> scenes_;
    std::shared_ptr<SceneData> persistent_;
    std::weak_ptr<SceneData> active_;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
    bool building_ = false;
    long currentFrame_ = 0;
};

} // namespace mivora::engine
