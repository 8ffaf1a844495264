#pragma once

#include "engine/Clock.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Signal.h"
#include "rx/FrameScheduler.h"
#include "tween/TweenManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

class Component;
class Entity;

// The small engine: owns the scenes, the clock, the dispatcher and the resources, and runs one
// frame per Step() without ever blocking, so a desktop loop and a browser's animation-frame
// callback can both drive it. One engine is current at a time (the app has one; each test
// makes its own).
//
// A frame: input -> Start/Update -> timers and tweens -> main-thread dispatcher -> render ->
// end of frame (captures, deferred destroys, scene loads and unloads that complete).
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    SceneManager& Scenes() { return scenes_; }
    MainThreadDispatcher& Dispatcher() { return dispatcher_; }
    Resources& Assets() { return resources_; }
    rx::FrameScheduler& Scheduler() { return *scheduler_; }
    tween::TweenManager& Tweens() { return tweens_; }

    void Step();
    long FrameCount() const { return frame_; }

    // Resting: a loop may skip frames while nothing moves, and must not skip the ones that do
    // something. A frame is active when anything could have changed in it: a tween, a timer or
    // frame hook, posted work, a component's first frame, a destroy, a scene load or unload, or
    // a request. The frame after an active one always runs too, so whatever the last one set
    // off at its end gets its frame.
    //
    // Asks for the next frame, and counts the frame under way (if any) as active: input, a
    // component that moves by itself in Update, a new screen size.
    void RequestFrame();
    // Whether the frame under way has been active so far (between frames: the last one), and
    // the one before it: the picture of a frame that follows an active one shows what that
    // one did at its end.
    bool FrameActive() const { return active_; }
    bool PreviousFrameActive() const { return previousActive_; }
    // Seconds of engine time from now until a frame has work: 0 when the next frame must run,
    // the time to the next timer when only that waits, infinity when nothing does.
    double SecondsUntilWork() const;
    // The loop rested since the last frame with nothing in motion: the next frame takes the
    // whole pause as its delta, so timers fire on time.
    void Rested();

    // The user asked for calmer screens (the system's reduced-motion setting, or a flag): the long
    // motions become short fades.
    bool ReducedMotion() const { return reducedMotion_; }
    void ReducedMotion(bool value) { reducedMotion_ = value; }

    // Unique for every engine made in this process: "once per run" state keys on it.
    long Id() const { return id_; }
    double Time() const { return time_; }
    float DeltaTime() const { return static_cast<float>(delta_); }

    // A new root entity in the active scene (the persistent scene when none is active).
    Entity* CreateEntity(std::string name);
    void Destroy(Entity* entity);
    void Destroy(Component* component);
    void DontDestroyOnLoad(Entity* entity);

    // Active entities only, so something switched off, such as a hidden panel, is never the one
    // found. "Name" anywhere, "/Root/Child" from a scene root, "Parent/Child" as the last
    // segments of a path.
    Entity* Find(std::string_view nameOrPath) const;
    std::vector<Entity*> FindAll(std::string_view nameOrPath, bool includeInactive) const;

    void ReleaseUnusedAssets();
    void CollectGarbage();

    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    Signal<> onInput;
    Signal<> onLateUpdate;
    Signal<> onRender;
    Signal<> onEndOfFrame;
    Signal<> onReleaseUnusedAssets;

    // Called by Entity when a component is attached.
    void ComponentAdded(const std::shared_ptr<Component>& component);
    void FlushPendingAwakes();

private:
    // True when a component ran its Start.
    bool RunStartsAndUpdates();
    // True when anything was destroyed.
    bool ProcessDestroys();
    void DestroyEverything();

    std::unique_ptr<Clock> clock_;
    SceneManager scenes_;
    MainThreadDispatcher dispatcher_;
    Resources resources_;
    std::unique_ptr<rx::FrameScheduler> scheduler_;
    rx::FrameScheduler* previousScheduler_ = nullptr;
    tween::TweenManager tweens_;
    tween::TweenManager* previousTweens_ = nullptr;
    long id_ = 0;
    long frame_ = 0;
    double time_ = 0.0;
    double delta_ = 0.0;
    bool quitRequested_ = false;
    bool requested_ = false;
    bool active_ = false;
    bool previousActive_ = false;
    bool inFrame_ = false;
    bool reducedMotion_ = false;
    int exitCode_ = 0;
    std::vector<std::shared_ptr<Component>> pendingAwakes_;
    std::vector<std::shared_ptr<Entity>> entitiesToDestroy_;
    std::vector<std::shared_ptr<Component>> componentsToDestroy_;
    Engine* previous_ = nullptr;
};

} // namespace mivora::engine
