/*
 * Turns the engine's semantics tree into JSON for the page's script and turns presses of mirrored
 * nodes back into finger input. After a frame, Follow first ends a press still held, then clears
 * or updates the tree and sends it on only if the tree reports a change. Press runs between frames
 * when the page calls the exported function: it looks up a point in the last reading, puts the
 * finger down and leaves the lift to Follow. Both share one static State, which Attach must fill
 * first.
 */
#include "app/web/PageSemantics.h"

#include "app/Application.h"
#include "app/Finger.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/sdl/Host.h"
#include "engine/ui/SemanticsTree.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <memory>
#include <string>

namespace mivora::app::web {

namespace {

using engine::SemanticsTree;

// While things move, a reading every frame would tell a reader nothing more than one every
// tenth of a second, at six times the cost.
constexpr double ReadingGapSeconds = 0.1;

struct State {
    Application* application = nullptr;
    std::unique_ptr<SemanticsTree> tree;
    std::unique_ptr<Finger> finger;
    // False until the first reading and after the screen was covered or hidden; the next reading
    // then skips the gap.
    bool read = false;
    // A change came within the gap: the reading is owed, and frames keep coming until it is made.
    bool owed = false;
    double readAt = 0.0;
};

State& TheState() {
    static State state;
    return state;
}

const char* RoleName(SemanticsTree::Roles role) {
    switch (role) {
    case SemanticsTree::Roles::Button:
        return "button";
    case SemanticsTree::Roles::Text:
        return "text";
    case SemanticsTree::Roles::Heading:
        return "heading";
    case SemanticsTree::Roles::Image:
        return "image";
    case SemanticsTree::Roles::Dialog:
        return "dialog";
    case SemanticsTree::Roles::Progress:
        return "progress";
    }
    return "text";
}

nlohmann::json ToJson(const std::vector<SemanticsTree::Node>& nodes) {
    nlohmann::json list = nlohmann::json::array();
    for (const SemanticsTree::Node& node : nodes) {
        nlohmann::json item = {{"id", node.id},         {"role", RoleName(node.role)},
                               {"name", node.name},     {"x", node.rect.x},
                               {"y", node.rect.y},      {"w", node.rect.width},
                               {"h", node.rect.height}, {"enabled", node.enabled}};
        if (node.role == SemanticsTree::Roles::Progress) {
            item["value"] = node.value;
        }
        // Nested nodes are converted by recursion, and a node without children has no "children"
        // key at all.
        if (!node.children.empty()) {
            item["children"] = ToJson(node.children);
        }
        list.push_back(std::move(item));
    }
    return list;
}

EM_JS(void, MirrorReading, (const char* reading), {
    if (Module.mivoraSemantics) {
        Module.mivoraSemantics(UTF8ToString(reading));
    }
});

void Mirror(const SemanticsTree& tree) {
    nlohmann::json reading = {{"screen", {engine::Screen::Width(), engine::Screen::Height()}},
                              {"nodes", ToJson(tree.Nodes())},
                              {"say", tree.Announcements()}};
    // The dumped string is a temporary that lives until this call returns; UTF8ToString makes its
    // own JavaScript string from it within the call.
    MirrorReading(reading.dump().c_str());
}

} // namespace

void PageSemantics::Attach(Application* application) {
    State& state = TheState();
    state.application = application;
    state.tree = std::make_unique<SemanticsTree>();
    state.finger = std::make_unique<Finger>(*application);
    state.read = false;
    state.owed = false;
}

void PageSemantics::Follow() {
    State& state = TheState();
    if (!state.application) {
        return;
    }
    Application& app = *state.application;
    if (state.finger->Holding()) {
        // The press had its frame; the release lands in the next one.
        state.finger->Release();
        // The frame loop skips Follow and the input step when no frame is due, so without this
        // request the release could wait on a resting screen.
        app.Engine().RequestFrame();
    }
    engine::sdl::Host& host = app.GetHost();
    engine::Engine& engine = app.Engine();
    bool changed = false;
    if (host.Covered() || host.Hidden()) {
        changed = state.tree->Clear();
        state.read = false;
    } else if (!state.read || state.owed || engine.FrameActive() || engine.PreviousFrameActive()) {
        // With a reading at 2.00 s, a change at 2.04 s is only marked as owed; the requested
        // frames keep coming until one at 2.10 s or later makes the reading and clears the mark.
        if (state.read && engine.Time() - state.readAt < ReadingGapSeconds) {
            state.owed = true;
            engine.RequestFrame();
        } else {
            changed = state.tree->Update();
            state.read = true;
            state.owed = false;
            state.readAt = engine.Time();
        }
    }
    if (changed) {
        Mirror(*state.tree);
    }
}

bool PageSemantics::Press(int id) {
    State& state = TheState();
    // Before Attach there is no tree, so the press fails here and the finger and application below
    // are never touched while null.
    std::optional<Vector2> point = state.tree ? state.tree->PressPoint(id) : std::nullopt;
    if (!point) {
        return false;
    }
    // A second press before the next frame lifts the first one, so each press gets its own
    // release.
    if (state.finger->Holding()) {
        state.finger->Release();
    }
    state.finger->Press(*point);
    state.application->Engine().RequestFrame();
    return true;
}

} // namespace mivora::app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE int mivora_semantics_press(int id) {
    return mivora::app::web::PageSemantics::Press(id) ? 1 : 0;
}
}
