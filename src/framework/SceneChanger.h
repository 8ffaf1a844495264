#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Signal.h"
#include "framework/Transition.h"
#include "rx/Observable.h"
#include "rx/Observer.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stack>
#include <string>

namespace mivora::framework {

class ISceneEventHandler;

// The app's one navigation controller. Requests to change scene are queued and executed one
// at a time by a pump that runs every frame: the transition covers the screen, the leaving
// scene is told and unloaded, the target scene is loaded additively, woken, uncovered and
// started. Data travels only as the request's context and through the per-scene cache.
class SceneChanger : public engine::Component {
public:
    class SceneRequest {
    public:
        enum class Type : int { Next = 0, Prev = 1 };

        Type Order() const { return order; }
        void Order(Type value) { order = value; }
        const std::string& SceneName() const { return sceneName; }
        void SceneName(std::string value) { sceneName = std::move(value); }
        const std::shared_ptr<framework::Transition>& Transition() const { return transition; }
        void Transition(std::shared_ptr<framework::Transition> value) { transition = std::move(value); }
        const std::any& Context() const { return context; }
        void Context(std::any value) { context = std::move(value); }
        bool IsStack() const { return isStack; }
        void IsStack(bool value) { isStack = value; }

    private:
        Type order = Type::Next;
        std::string sceneName;
        std::shared_ptr<framework::Transition> transition;
        std::any context;
        bool isStack = false;
    };

    class SceneHistory {
    public:
        const std::string& SceneName() const { return sceneName; }
        void SceneName(std::string value) { sceneName = std::move(value); }
        const std::any& Context() const { return context; }
        void Context(std::any value) { context = std::move(value); }

    private:
        std::string sceneName;
        std::any context;
    };

    static SceneChanger* Instance();
    static void SetupInstance();
    static void DeleteInstance();

    void Next(const std::string& sceneName, std::shared_ptr<framework::Transition> transition, bool doStack,
              std::any context = {}, std::any history = {});
    void Prev(std::shared_ptr<framework::Transition> transition, std::any result);
    void ClearHistory();
    engine::Scene MainScene() const { return mainScene; }

    // Read-only views of the state, for tests and automation.
    bool Initialized() const { return initilaized; }
    bool IsTransitioning() const { return isTransitioning; }
    std::size_t PendingRequests() const { return requestQueue.size() + syncQueue.size(); }
    std::size_t HistoryCount() const { return historyStack.size(); }
    // A scene has started and no change of scene is under way or asked for: the screen is one
    // the user is meant to see, not a step on the way to it.
    bool Settled() const { return scenesStarted > 0 && !isTransitioning && PendingRequests() == 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Handlers = std::function<void(ISceneEventHandler&)>;

    rx::CompletionStream InitializeEntryScene();
    void OnEntrySceneLoaded(engine::Scene scene);

    rx::CompletionStream ExecuteRequest();
    rx::CompletionStream ExecuteNextRequest();
    rx::CompletionStream ExecutePrevRequest();
    rx::CompletionStream SwapScenes(rx::CompletionStream covered, std::shared_ptr<SceneRequest> request,
                                    engine::Scene leaving);
    rx::CompletionStream LoadSceneAsObservable(const std::string& sceneName);
    rx::CompletionStream UnloadSceneAsObservable(engine::Scene scene);
    rx::CompletionStream SetupScene(engine::Scene scene, std::shared_ptr<SceneRequest> request);
    rx::CompletionStream BeginTransition(const std::shared_ptr<SceneRequest>& request);
    static rx::CompletionStream CarryOnAfterError(rx::CompletionStream half);
    void CallSceneAwake(engine::Scene scene, const std::any& context, const std::any& history,
                        const rx::ObserverPtr<rx::Unit>& sink);
    void CallSceneStart(engine::Scene scene);
    void CallSceneDestroy(engine::Scene scene);
    void ActionSceneHandlers(engine::Scene scene, const Handlers& action);
    void OnSceneLoaded(engine::Scene scene);
    void OnSceneUnLoaded(engine::Scene scene);
    void DisconnectNotifications();

    static engine::Ref<SceneChanger>& instance();
    static std::mutex& lockObject();

    bool initilaized = false;
    std::deque<std::shared_ptr<SceneRequest>> requestQueue;
    std::deque<std::shared_ptr<SceneRequest>> syncQueue;
    bool isTransitioning = false;
    std::size_t scenesStarted = 0;
    SceneHistory currentScene;
    SceneHistory beforeScene;
    std::stack<SceneHistory> historyStack;
    std::map<std::string, std::any> sceneDataChache;
    engine::Scene mainScene;
    engine::Signal<engine::Scene>::Connection loadedConnection = 0;
    engine::Signal<engine::Scene>::Connection unloadedConnection = 0;
};

} // namespace mivora::framework
