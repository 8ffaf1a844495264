/*
 * Keeps the packs still awaited in one static list, which the queries scan: a pack's presence
 * there is what makes its paths pending and its scenes wait. Nothing locks the list, so calls must
 * not overlap between threads.
 */
#include "engine/LateAssets.h"

#include <algorithm>
#include <utility>

namespace mivora::engine {

namespace {

struct State {
    std::vector<LateAssets::Pack> pending;
    LateAssets::WaitListener listener;
};

State& TheState() {
    static State state;
    return state;
}

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

void LateAssets::Expect(Pack pack) {
    // Drops an earlier pack of the same name first, so expecting it twice leaves one entry, now
    // last in line.
    Arrived(pack.name);
    TheState().pending.push_back(std::move(pack));
}

void LateAssets::Arrived(const std::string& name) {
    auto& pending = TheState().pending;
    pending.erase(
        std::remove_if(pending.begin(), pending.end(), [&name](const Pack& p) { return p.name == name; }),
        pending.end());
}

// Matches whole paths only; a path listed by two packs stays pending until both have arrived.
bool LateAssets::IsPending(std::string_view path) {
    const auto& pending = TheState().pending;
    return std::any_of(pending.begin(), pending.end(),
                       [path](const Pack& p) { return Contains(p.paths, path); });
}

std::vector<std::string> LateAssets::MissingFor(const std::string& scene) {
    std::vector<std::string> missing;
    for (const Pack& pack : TheState().pending) {
        if (Contains(pack.scenes, scene)) {
            missing.push_back(pack.name);
        }
    }
    return missing;
}

void LateAssets::OnWaiting(WaitListener listener) {
    TheState().listener = std::move(listener);
}

void LateAssets::NotifyWaiting(const std::vector<std::string>& packs) {
    if (TheState().listener) {
        TheState().listener(packs);
    }
}

void LateAssets::ResetForTests() {
    TheState() = State{};
}

} // namespace mivora::engine
