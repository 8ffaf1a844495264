/*
 * Keeps the host covered until the first screen is ready, then finds out when it has been drawn.
 * Attach covers the host and starts the clock; Follow first lifts the cover, then waits for the
 * drawn-frame count to rise. Once Shown is true it stays so until another Attach.
 */
#include "app/web/LaunchCover.h"

#include "app/Application.h"
#include "engine/sdl/Host.h"
#include "framework/SceneChanger.h"

#include <emscripten.h>

namespace mivora::app::web {

namespace {

// A start that never settles (a flow this cover does not know) is drawn as it goes after this
// long, as it was before the cover.
constexpr double LongestCoverMs = 8000.0;

struct State {
    Application* application = nullptr;
    double since = 0.0;
    long drawnWhenLifted = -1;
    bool shown = false;
};

State& TheState() {
    static State state;
    return state;
}

bool FirstScreenReady() {
    framework::SceneChanger* changer = framework::SceneChanger::Instance();
    return changer && changer->Settled();
}

} // namespace

void LaunchCover::Attach(Application* application) {
    State& state = TheState();
    // Clears what an earlier Attach left, so the wait starts afresh.
    state = State{};
    state.application = application;
    state.since = emscripten_get_now();
    application->GetHost().Covered(true);
}

void LaunchCover::Follow() {
    State& state = TheState();
    if (!state.application || state.shown) {
        return;
    }
    engine::sdl::Host& host = state.application->GetHost();
    if (host.Covered()) {
        if (FirstScreenReady() || emscripten_get_now() - state.since > LongestCoverMs) {
            host.Covered(false);
            // If 0 frames were drawn at this point, a later Follow needs to see at least 1.
            // Returning below leaves room for that frame to be drawn first.
            state.drawnWhenLifted = host.FramesDrawn();
        }
        return;
    }
    state.shown = host.FramesDrawn() > state.drawnWhenLifted;
}

bool LaunchCover::Shown() {
    return TheState().shown;
}

} // namespace mivora::app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE int mivora_shown() {
    return mivora::app::web::LaunchCover::Shown() ? 1 : 0;
}
}
