/*
 * Runs changes of scene one at a time, from a queued request to the start of the new scene. Next
 * and Prev only queue; Update passes requests on and posts their execution to the main thread. A
 * run covers the screen, unloads the old scene, waits for late assets and loads the new one. The
 * engine's load notification, not that chain, then takes the request off the queue and starts
 * SetupScene, which awakes the scene, uncovers it and lets it start. The isTransitioning flag
 * holds back further requests from execution until then.
 */
#include "framework/SceneChanger.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "framework/EntryProcess.h"
#include "framework/ISceneEventHandler.h"
#include "framework/ImmediateTransition.h"
#include "framework/LateAssetsWait.h"
#include "rx/Return.h"

namespace mivora::framework {

using engine::Engine;
using engine::Log;
using engine::Scene;
using rx::CompletionStream;
using rx::Unit;

namespace {

// Hands the rest of a chain to the main-thread dispatcher instead of running it inside the
// callback that delivered the value.
void OnMainThread(std::function<void()> work) {
    Engine::Current().Dispatcher().Post(std::move(work));
}

} // namespace

engine::Ref<SceneChanger>& SceneChanger::instance() {
    // A static inside a function is built at first use, so it is ready whichever source file asks
    // first.
    static engine::Ref<SceneChanger> value;
    return value;
}

std::mutex& SceneChanger::lockObject() {
    static std::mutex value;
    return value;
}

SceneChanger* SceneChanger::Instance() {
    if (!instance().Alive()) {
        SetupInstance();
    }
    return instance().Get();
}

void SceneChanger::SetupInstance() {
    if (instance().Alive()) {
        return;
    }
    engine::Entity* entity = Engine::Current().CreateEntity("SceneChanger");
    // The creation hook below stores the new component as the instance.
    entity->AddComponent<SceneChanger>();
}

void SceneChanger::DeleteInstance() {
    std::lock_guard lock(lockObject());
    if (SceneChanger* live = instance().Get()) {
        Engine::Current().Destroy(&live->GetEntity());
        instance().Reset();
    }
}

void SceneChanger::Awake() {
    // A second changer removes itself and leaves the first in place, so there is one set of queues
    // and one history.
    if (instance().Alive() && instance().Get() != this) {
        Engine::Current().Destroy(this);
        Log::Error("SceneChangerを複数生成しようとしている。");
        return;
    }
    instance() = engine::Ref<SceneChanger>(this);
    // The changer must outlive the scenes it unloads, or a change would lose its driver halfway.
    Engine::Current().DontDestroyOnLoad(&GetEntity());
    if (!initilaized) {
        AddDisposable(InitializeEntryScene().Subscribe());
    }
}

void SceneChanger::OnDestroy() {
    DisconnectNotifications();
}

// Zero stands for not connected, so this can be called at any time and more than once.
void SceneChanger::DisconnectNotifications() {
    auto& scenes = Engine::Current().Scenes();
    if (loadedConnection) {
        scenes.sceneLoaded.Disconnect(loadedConnection);
        loadedConnection = 0;
    }
    if (unloadedConnection) {
        scenes.sceneUnloaded.Disconnect(unloadedConnection);
        unloadedConnection = 0;
    }
}

CompletionStream SceneChanger::InitializeEntryScene() {
    // The notifications are connected only after the entry process has delivered. The scene that
    // is active by then is therefore passed on by hand, and the flag set last lets Update begin
    // serving requests.
    return EntryProcess::ProcessAsObservable().Tap(
        engine::IfAlive(this, [](SceneChanger& changer, const Unit&) {
            auto& scenes = Engine::Current().Scenes();
            changer.DisconnectNotifications();
            changer.loadedConnection = scenes.sceneLoaded.Connect(
                engine::IfAlive(&changer, [](SceneChanger& c, Scene s) { c.OnSceneLoaded(s); }));
            changer.unloadedConnection = scenes.sceneUnloaded.Connect(
                engine::IfAlive(&changer, [](SceneChanger& c, Scene s) { c.OnSceneUnLoaded(s); }));
            changer.OnEntrySceneLoaded(scenes.GetActiveScene());
            changer.initilaized = true;
        }));
}

// The entry scene was not requested by anyone, so SetupScene gets a null request: an empty
// context, no history and no transition to finish.
void SceneChanger::OnEntrySceneLoaded(Scene scene) {
    mainScene = scene;
    OnMainThread(engine::IfAlive(
        this, [scene](SceneChanger& c) { c.AddDisposable(c.SetupScene(scene, nullptr).Subscribe()); }));
}

// Nothing moves here: the request waits for Update. A null transition is replaced, so the later
// steps can call it without a check.
void SceneChanger::Next(const std::string& sceneName, std::shared_ptr<framework::Transition> transition,
                        bool doStack, std::any context, std::any history) {
    auto request = std::make_shared<SceneRequest>();
    request->Order(SceneRequest::Type::Next);
    request->SceneName(sceneName);
    request->Transition(transition ? std::move(transition) : std::make_shared<ImmediateTransition>());
    request->Context(std::move(context));
    request->IsStack(doStack);
    requestQueue.push_back(request);
    // Filed under the name of the scene being left, which is where SetupScene looks when Prev
    // returns to it. A later entry under the same name replaces this one.
    sceneDataChache[mainScene.Name()] = std::move(history);
}

// The request carries no scene name: the target is taken from the history stack when the request
// is executed. The result reaches the scene returned to as its context.
void SceneChanger::Prev(std::shared_ptr<framework::Transition> transition, std::any result) {
    auto request = std::make_shared<SceneRequest>();
    request->Order(SceneRequest::Type::Prev);
    request->Transition(transition ? std::move(transition) : std::make_shared<ImmediateTransition>());
    request->Context(std::move(result));
    requestQueue.push_back(request);
}

// A call during a change is only warned about; the history is emptied all the same.
void SceneChanger::ClearHistory() {
    if (isTransitioning) {
        Log::Warning("シーンの遷移中にClearHistory()が呼ばれた。");
    }
    historyStack = {};
}

void SceneChanger::Update() {
    if (!initilaized) {
        return;
    }
    // At most one request per frame moves over. The front of syncQueue is the request being
    // served, and it stays there until its scene has loaded or it is dropped.
    if (!requestQueue.empty()) {
        mainScene = Scene();
        syncQueue.push_back(requestQueue.front());
        requestQueue.pop_front();
    }
    if (!isTransitioning && !syncQueue.empty()) {
        OnMainThread(engine::IfAlive(this, [](SceneChanger& c) {
            // A request posted on an earlier frame may already be running.
            if (!c.isTransitioning && !c.syncQueue.empty()) {
                c.AddDisposable(c.ExecuteRequest().Subscribe());
            }
        }));
    }
}

CompletionStream SceneChanger::ExecuteRequest() {
    const auto& request = syncQueue.front();
    if (request->Order() == SceneRequest::Type::Prev) {
        return ExecutePrevRequest();
    }
    // A name nothing can build would unload the current scene and leave a blank screen: drop
    // the request before anything moves.
    if (!Engine::Current().Scenes().HasBuilder(request->SceneName())) {
        // The request is a reference into the queue, so its name has to be read before the pop.
        Log::Error("Scene '" + request->SceneName() +
                   "' does not exist: the request to enter it is dropped.");
        syncQueue.pop_front();
        return rx::ReturnUnit();
    }
    return ExecuteNextRequest();
}

CompletionStream SceneChanger::BeginTransition(const std::shared_ptr<SceneRequest>& request) {
    return CarryOnAfterError(request->Transition()->Begin());
}

// First lets a single value through, so an effect that sends several cannot run the unload and
// load behind it twice.
CompletionStream SceneChanger::CarryOnAfterError(CompletionStream half) {
    // A failing transition must not strand the change of scene: log it and carry on as if the
    // effect had played.
    CompletionStream once = half.First();
    return rx::Create<Unit>([once](rx::ObserverPtr<Unit> down) {
        return once.Subscribe([down](const Unit& u) { down->OnNext(u); },
                              [down](std::exception_ptr error) {
                                  std::string text = "unknown error";
                                  // An exception_ptr can only be read by throwing it again.
                                  // Something not derived from std::exception keeps the default
                                  // text.
                                  try {
                                      std::rethrow_exception(error);
                                  } catch (const std::exception& e) {
                                      text = e.what();
                                  } catch (...) {
                                  }
                                  Log::Error("The scene transition failed: " + text);
                                  down->OnNext(Unit{});
                                  down->OnCompleted();
                              },
                              [down] { down->OnCompleted(); });
    });
}

CompletionStream SceneChanger::ExecuteNextRequest() {
    // A copy of the pointer, because OnSceneLoaded pops the queue while the chain still needs the
    // transition.
    std::shared_ptr<SceneRequest> request = syncQueue.front();
    Scene leaving = Engine::Current().Scenes().GetActiveScene();
    beforeScene.SceneName(leaving.Name());
    // The history entry needs the leaving scene's own context, so it must be pushed before
    // currentScene is overwritten below. Example: from A, Next to B with doStack pushes A; from B,
    // Next to C without it pushes nothing; Prev from C then returns to A and skips B.
    if (request->IsStack()) {
        SceneHistory entry;
        entry.SceneName(leaving.Name());
        entry.Context(currentScene.Context());
        historyStack.push(entry);
    }
    isTransitioning = true;
    currentScene.SceneName(request->SceneName());
    currentScene.Context(request->Context());
    // The handlers hear of the destruction once the screen is covered and before the unload
    // starts, while their objects still exist.
    CompletionStream covered = BeginTransition(request).Tap(
        engine::IfAlive(this, [leaving](SceneChanger& c, const Unit&) { c.CallSceneDestroy(leaving); }));
    return SwapScenes(covered, request, leaving);
}

CompletionStream SceneChanger::ExecutePrevRequest() {
    std::shared_ptr<SceneRequest> request = syncQueue.front();
    // With no history the request is dropped before isTransitioning is raised, so the next one can
    // be served.
    if (historyStack.empty()) {
        Log::Error("シーンをPrevしようとしましたが履歴がありません。");
        syncQueue.pop_front();
        return rx::ReturnUnit();
    }
    // The target leaves the stack as it is entered, so a further Prev goes one scene deeper.
    SceneHistory target = historyStack.top();
    historyStack.pop();
    Scene leaving = Engine::Current().Scenes().GetActiveScene();
    beforeScene.SceneName(leaving.Name());
    isTransitioning = true;
    currentScene.SceneName(target.SceneName());
    currentScene.Context(target.Context());
    return SwapScenes(BeginTransition(request), request, leaving);
}

// The leaving scene is fixed when the request starts, while the name to load is read from
// currentScene as each step runs. If the changer is gone, a guarded step gives a plain finished
// stream in place of its work. The transition is told after the unload and again after the load.
CompletionStream SceneChanger::SwapScenes(CompletionStream covered, std::shared_ptr<SceneRequest> request,
                                          Scene leaving) {
    // Unloading always finishes before loading starts; each step continues on the main thread.
    return covered.ObserveOnMainThread()
        .FlatMap(engine::IfAlive(
            this, [leaving](SceneChanger& c, const Unit&) { return c.UnloadSceneAsObservable(leaving); },
            rx::ReturnUnit()))
        .Tap([request](const Unit&) { request->Transition()->OnSceneUnloadFinished(); })
        .ObserveOnMainThread()
        .FlatMap(engine::IfAlive(
            this,
            [](SceneChanger& c, const Unit&) { return LateAssetsWait::For(c.currentScene.SceneName()); },
            rx::ReturnUnit()))
        .FlatMap(engine::IfAlive(
            this,
            [](SceneChanger& c, const Unit&) { return c.LoadSceneAsObservable(c.currentScene.SceneName()); },
            rx::ReturnUnit()))
        .Tap([request](const Unit&) { request->Transition()->OnSceneLoadFinished(); });
}

CompletionStream SceneChanger::LoadSceneAsObservable(const std::string& sceneName) {
    // The load begins at subscription, which comes only after the steps before it in SwapScenes
    // have delivered.
    return rx::Create<Unit>([sceneName](rx::ObserverPtr<Unit> down) {
        auto operation = Engine::Current().Scenes().LoadSceneAsync(sceneName);
        operation->OnCompleted([down, sceneName](const engine::AsyncOperation& op) {
            if (op.Failed()) {
                down->OnError(std::make_exception_ptr(std::runtime_error(op.Error())));
                return;
            }
            down->OnNext(Unit{});
            down->OnCompleted();
        });
    });
}

CompletionStream SceneChanger::UnloadSceneAsObservable(Scene scene) {
    return rx::Create<Unit>([scene](rx::ObserverPtr<Unit> down) {
        auto operation = Engine::Current().Scenes().UnloadSceneAsync(scene);
        operation->OnCompleted([down](const engine::AsyncOperation&) {
            // A scene already gone is as good as unloaded for the change of scene.
            down->OnNext(Unit{});
            down->OnCompleted();
        });
    });
}

void SceneChanger::OnSceneLoaded(Scene scene) {
    // Other scenes may be loaded too; only the one the current request asked for continues the
    // change.
    if (scene.Name() != currentScene.SceneName()) {
        return;
    }
    Log::Info("OnSceneLoaded: " + scene.Name());
    mainScene = scene;
    // The next request takes the active scene as the one to leave, so the new scene must become
    // active here.
    Engine::Current().Scenes().SetActiveScene(scene);
    std::shared_ptr<SceneRequest> request;
    if (!syncQueue.empty()) {
        // The request is served as far as the queue goes, but SetupScene still needs its context
        // and transition, so it travels on in the posted call.
        request = syncQueue.front();
        syncQueue.pop_front();
    }
    OnMainThread(engine::IfAlive(this, [scene, request](SceneChanger& c) {
        c.AddDisposable(c.SetupScene(scene, request).Subscribe());
    }));
}

void SceneChanger::OnSceneUnLoaded(Scene scene) {
    // Assets are released only once the scene being left is gone, since until then it may still
    // use them.
    if (scene.Name() != beforeScene.SceneName()) {
        return;
    }
    Engine::Current().ReleaseUnusedAssets();
    Engine::Current().CollectGarbage();
    Log::Info("OnSceneUnLoaded: " + scene.Name());
}

// Three steps in a fixed order: the handlers awake under cover, the transition uncovers, and the
// scene starts. At least one handler must report to the sink, since the later steps wait for that
// value.
CompletionStream SceneChanger::SetupScene(Scene scene, std::shared_ptr<SceneRequest> request) {
    CompletionStream awake =
        rx::Create<Unit>(engine::IfAlive(this, [scene, request](SceneChanger& c, rx::ObserverPtr<Unit> sink) {
            std::any context = request ? request->Context() : std::any();
            std::any history;
            // Only a return with Prev brings the saved history back. A scene entered with Next
            // gets an empty one, even if something is stored under its name.
            if (request && request->Order() == SceneRequest::Type::Prev) {
                auto it = c.sceneDataChache.find(scene.Name());
                if (it != c.sceneDataChache.end()) {
                    history = it->second;
                }
            }
            c.CallSceneAwake(scene, context, history, sink);
        }));
    return awake
        .FlatMap([request](const Unit&) {
            return request ? CarryOnAfterError(request->Transition()->OnSceneAwakeFinished())
                           : rx::ReturnUnit();
        })
        .Tap(engine::IfAlive(this, [](SceneChanger& c, const Unit&) {
            // Lowered only after the uncovering half has delivered or failed, so no other request
            // starts while the effect plays.
            c.isTransitioning = false;
            ++c.scenesStarted;
            c.CallSceneStart(c.mainScene);
        }));
}

// Handlers are found by interface below each root object, so a scene may have several, and all of
// them get the call.
void SceneChanger::ActionSceneHandlers(Scene scene, const Handlers& action) {
    for (engine::Entity* root : scene.RootObjects()) {
        for (ISceneEventHandler* handler : root->GetComponentsInChildren<ISceneEventHandler>()) {
            action(*handler);
        }
    }
}

void SceneChanger::CallSceneAwake(Scene scene, const std::any& context, const std::any& history,
                                  const rx::ObserverPtr<Unit>& sink) {
    ActionSceneHandlers(scene, [&](ISceneEventHandler& h) { h.SceneAwake(context, history, sink); });
}

void SceneChanger::CallSceneStart(Scene scene) {
    ActionSceneHandlers(scene, [](ISceneEventHandler& h) { h.SceneStart(); });
}

void SceneChanger::CallSceneDestroy(Scene scene) {
    ActionSceneHandlers(scene, [](ISceneEventHandler& h) { h.SceneDestroy(); });
}

} // namespace mivora::framework
