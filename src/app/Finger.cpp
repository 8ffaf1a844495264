/*
 * Finds an entity by name or path, works out its screen centre and queues a pointer press and
 * release there, running frames in between so the event system handles them. Tap leads through
 * Find and Centre to TapAt, which is built from Press, Frame and Release. While a press is
 * pending, a listener on onPress records in touch_ what was hit. Failures come back as false or an
 * empty result, with the reason in why.
 */
#include "app/Finger.h"

#include "app/Application.h"
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/sdl/Host.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rectangle.h"

#include <vector>

namespace mivora::app {

using engine::Entity;
using engine::EventSystem;

namespace {

std::string Stopped(Application& app) {
    return "the app stopped (exit code " + std::to_string(app.ExitCode()) + ")";
}

} // namespace

Finger::Finger(Application& app, FrameRunner frame) : app_(app), frame_(std::move(frame)) {}

// The runner keeps a reference to the session, so the session must outlive the finger.
Finger::Finger(HeadlessSession& session)
    : app_(session.App()), frame_([&session](std::string& why) {
          if (!session.Frames(1)) {
              why = Stopped(session.App());
              return false;
          }
          return true;
      }) {}

Finger::~Finger() {
    StopListening();
}

// Inactive entities are searched too, so that why can tell a missing target from an inactive one.
// They do not make a name ambiguous: one active match among three still wins.
Entity* Finger::Find(engine::Engine& engine, const std::string& target, std::string& why) {
    std::vector<Entity*> all = engine.FindAll(target, true);
    std::vector<Entity*> active;
    for (Entity* e : all) {
        if (e->ActiveInHierarchy()) {
            active.push_back(e);
        }
    }
    if (active.size() == 1) {
        return active.front();
    }
    if (all.empty()) {
        why = "nothing is named " + target;
    } else if (active.empty()) {
        why = target + " is not active (" + all.front()->Path() + ")";
    } else {
        why = target + " is ambiguous, " + std::to_string(active.size()) + " are active:";
        for (Entity* e : active) {
            why += " " + e->Path();
        }
    }
    return nullptr;
}

std::optional<Vector2> Finger::Centre(const Entity& entity, std::string& why) {
    auto* rect = entity.GetComponent<engine::Rectangle>();
    std::optional<Vector2> centre = rect ? rect->ScreenCenter() : std::nullopt;
    if (!centre) {
        why = entity.Path() + " is not on a canvas, so it cannot be tapped";
    }
    return centre;
}

EventSystem& Finger::Events() {
    return app_.GetHost().Events();
}

bool Finger::Frame(std::string& why) {
    if (frame_) {
        return frame_(why);
    }
    if (!app_.StepFrame()) {
        why = Stopped(app_);
        return false;
    }
    return true;
}

// Only queues the press. Until a frame handles it, touch_ holds the requested point and "nothing".
void Finger::Press(Vector2 point) {
    EventSystem& events = Events();
    // A press that was never handled may still have its listener connected; it goes before
    // connection_ is overwritten.
    StopListening();
    touch_ = Touch{};
    touch_.point = point;
    listeningTo_ = &events;
    awaitingPress_ = true;
    // Only the first press after this one is ours; a real pointer may press later on.
    connection_ = events.onPress.Connect([this](Vector2 at, Entity* hit) {
        if (!awaitingPress_) {
            return;
        }
        awaitingPress_ = false;
        touch_.point = at;
        touch_.pressed = hit ? hit->Path() : std::string("nothing");
        engine::Button* taker = EventSystem::HandlerOf(EventSystem::RaycastTop(at));
        touch_.taker = taker ? taker->GetEntity().Path() : std::string();
    });
    events.QueuePointer(true, point);
    holding_ = true;
}

// Ends the listening even if no frame has handled the press yet, so what that press hits is then
// not recorded.
void Finger::Release(std::optional<Vector2> at) {
    StopListening();
    Events().QueuePointer(false, at.value_or(touch_.point));
    holding_ = false;
}

void Finger::StopListening() {
    awaitingPress_ = false;
    if (listeningTo_) {
        listeningTo_->onPress.Disconnect(connection_);
        listeningTo_ = nullptr;
    }
}

// Runs holdFrames + 1 frames: with the default 1, one handles the press and one the release. With
// 0, both are queued before the single frame and LastTouch still says "nothing".
bool Finger::TapAt(Vector2 press, std::string& why, int holdFrames, std::optional<Vector2> release) {
    Press(press);
    for (int i = 0; i < holdFrames; ++i) {
        if (!Frame(why)) {
            // No frame will handle a release any more, so none is queued and only the finger's own
            // state is cleared.
            StopListening();
            holding_ = false;
            return false;
        }
    }
    Release(release.value_or(press));
    return Frame(why);
}

bool Finger::Tap(const Entity& entity, std::string& why) {
    std::optional<Vector2> centre = Centre(entity, why);
    return centre && TapAt(*centre, why);
}

bool Finger::Tap(const std::string& target, std::string& why) {
    Entity* entity = Find(app_.Engine(), target, why);
    return entity && Tap(*entity, why);
}

} // namespace mivora::app
