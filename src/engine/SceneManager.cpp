/*
 * Builds scenes from registered functions, keeps the loaded ones in load order and tracks which is
 * active. Asynchronous requests are only queued, stamped with the current frame; ProcessPending
 * later takes out those of earlier frames and completes them in the order they were made. Each
 * success changes the scene list first, then emits the signal, then completes the operation. A
 * request that cannot be met is logged and its operation failed, with no signal. The persistent
 * scene is held apart from the list.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/SceneData.h"

#include <algorithm>

namespace mivora::engine {

SceneManager::SceneManager() : persistent_(std::make_shared<SceneData>()) {
    persistent_->name = "DontDestroyOnLoad";
    // Handles are what Scene compares, so this one must differ from the empty scene's 0 and from
    // built scenes, which count up from 1.
    persistent_->handle = -1;
    persistent_->loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::HasBuilder(const std::string& name) const {
    return builders_.count(name) > 0;
}

std::shared_ptr<SceneData> SceneManager::Build(const std::string& name) {
    auto data = std::make_shared<SceneData>();
    data->name = name;
    data->handle = nextHandle_++;
    data->loaded = true;
    // Listed before the builder runs, so code inside the builder can already find the scene by
    // name.
    scenes_.push_back(data);
    // Components added while the builder runs wake only after the whole scene exists, so an
    // Awake can look up its children and siblings.
    bool wasBuilding = building_;
    building_ = true;
    // at() throws for an unknown name, so callers check HasBuilder first.
    const Builder& builder = builders_.at(name);
    Guard::Run("a scene builder", [&] { builder(Scene(data)); });
    // Restored rather than cleared: a build nested inside another builder must leave the outer one
    // still marked as building.
    building_ = wasBuilding;
    if (Engine::HasCurrent()) {
        Engine::Current().FlushPendingAwakes();
    }
    return data;
}

Scene SceneManager::LoadFirstScene(const std::string& name) {
    if (!HasBuilder(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return Scene();
    }
    auto data = Build(name);
    // Set before the signal, so handlers already see the new scene as active.
    active_ = data;
    sceneLoaded.Emit(Scene(data));
    return Scene(data);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({true, name, {}, operation, currentFrame_});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>();
    // The name travels beside the weak target because the error message needs it even when the
    // data is gone by then.
    pending_.push_back({false, scene.Name(), scene.Data(), operation, currentFrame_});
    return operation;
}

void SceneManager::ProcessPending(long frame) {
    std::vector<Pending> due;
    // Requests of this frame stay in front, older ones move behind the split, both in their
    // original order. One made in frame 5 survives ProcessPending(5) and completes in
    // ProcessPending(6).
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [frame](const Pending& p) { return p.frame >= frame; });
    // Due requests leave the queue before any of them runs, since builders and signal handlers may
    // queue more and would invalidate a walk over pending_.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (auto& pending : due) {
        if (pending.load) {
            CompleteLoad(pending);
        } else {
            CompleteUnload(pending);
        }
    }
}

void SceneManager::CompleteLoad(Pending& pending) {
    if (!HasBuilder(pending.name)) {
        std::string error =
            "Scene '" + pending.name + "' couldn't be loaded because it has not been registered.";
        Log::Error(error);
        pending.operation->Fail(error);
        return;
    }
    auto data = Build(pending.name);
    // A load takes over as active scene only when there is none.
    if (!active_.lock()) {
        active_ = data;
    }
    sceneLoaded.Emit(Scene(data));
    pending.operation->Complete();
}

void SceneManager::CompleteUnload(Pending& pending) {
    auto data = pending.target.lock();
    // Two unloads of one scene may be queued together; the first clears the flag and the second
    // fails here.
    if (!data || !data->loaded) {
        std::string error = "Unloading the scene '" + pending.name + "' failed: it is not loaded.";
        Log::Error(error);
        pending.operation->Fail(error);
        return;
    }
    Scene handle(data);
    // The copy keeps the entities alive and the loop steady even if teardown changes the scene's
    // own list.
    auto roots = data->roots;
    // All trees are marked before any teardown runs, so code run for the first root finds the
    // later ones already marked.
    for (const auto& root : roots) {
        root->MarkTreeDestroyed();
    }
    for (const auto& root : roots) {
        root->RunDestroyTree();
    }
    data->roots.clear();
    data->loaded = false;
    scenes_.erase(std::remove(scenes_.begin(), scenes_.end(), data), scenes_.end());
    if (active_.lock() == data) {
        // The oldest remaining scene becomes active.
        active_ = scenes_.empty() ? std::weak_ptr<SceneData>() : scenes_.front();
    }
    // The local pointer still holds the data here, so handlers get a handle with its name, though
    // IsValid() is already false.
    sceneUnloaded.Emit(handle);
    pending.operation->Complete();
}

Scene SceneManager::GetActiveScene() const {
    return Scene(active_.lock());
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    auto data = scene.Data();
    if (!data || !data->loaded || data == persistent_) {
        return false;
    }
    active_ = data;
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& data : scenes_) {
        // When a scene is loaded twice under one name, the earlier load wins.
        if (data->name == name) {
            return Scene(data);
        }
    }
    return Scene();
}

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) {
        return Scene();
    }
    return Scene(scenes_[static_cast<std::size_t>(index)]);
}

Scene SceneManager::PersistentScene() const {
    return Scene(persistent_);
}

std::vector<Scene> SceneManager::AllScenes() const {
    std::vector<Scene> out;
    for (const auto& data : scenes_) {
        out.emplace_back(data);
    }
    out.emplace_back(persistent_);
    return out;
}

Scene SceneManager::SceneOf(const SceneData* data) const {
    // Pointers are only compared, never followed; null or an unknown one gives the empty scene.
    if (data == persistent_.get()) {
        return Scene(persistent_);
    }
    for (const auto& s : scenes_) {
        if (s.get() == data) {
            return Scene(s);
        }
    }
    return Scene();
}

} // namespace mivora::engine
