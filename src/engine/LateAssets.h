#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

// Resources that the host delivers after start. The browser build shows the title as soon as
// the title's own files are in, and downloads the pictures and music of later screens while
// the title is already up. A pack names the resources it brings and the scenes that cannot be
// shown without it. Until the host says a pack has arrived, its resources read as "not yet"
// (never as missing, so nothing remembers them as absent) and its scenes wait for it.
// Desktop and headless runs expect no pack, so nothing ever waits there.
class LateAssets {
public:
    struct Pack {
        std::string name;
        // Resource paths without extension, as Resources takes them ("Images/Result/background").
        std::vector<std::string> paths;
        std::vector<std::string> scenes;
    };
    // Told the packs a scene change waits for when the wait begins, and an empty list when it
    // ends, so the host can show the wait (the page shows its progress bar again).
    using WaitListener = std::function<void(const std::vector<std::string>& packs)>;

    static void Expect(Pack pack);
    static void Arrived(const std::string& name);
    static bool IsPending(std::string_view path);
    // The packs still missing for a scene, in the order they were expected.
    static std::vector<std::string> MissingFor(const std::string& scene);

    static void OnWaiting(WaitListener listener);
    static void NotifyWaiting(const std::vector<std::string>& packs);

    // Forgets every pack and the listener: only for tests.
    static void ResetForTests();
};

} // namespace mivora::engine
