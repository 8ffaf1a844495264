/*
 * Gates the building of a scene on its downloads. A scene that lacks nothing gets a stream that is
 * already done; otherwise a routine asks for the list of missing packs on each run and ends when
 * it comes back empty.
 */
#include "framework/LateAssetsWait.h"

#include "engine/LateAssets.h"
#include "engine/Log.h"
#include "rx/FromRoutine.h"
#include "rx/Return.h"

#include <memory>
#include <vector>

namespace mivora::framework {

rx::CompletionStream LateAssetsWait::For(const std::string& sceneName) {
    if (engine::LateAssets::MissingFor(sceneName).empty()) {
        return rx::ReturnUnit();
    }
    // Held by pointer so that the flag keeps its value from one run of the routine to the next; it
    // makes the wait announced once, not on each run.
    auto waiting = std::make_shared<bool>(false);
    return rx::FromRoutine([sceneName, waiting]() {
        std::vector<std::string> missing = engine::LateAssets::MissingFor(sceneName);
        if (!missing.empty() && !*waiting) {
            *waiting = true;
            std::string names;
            for (const std::string& pack : missing) {
                names += (names.empty() ? "" : ", ") + pack;
            }
            engine::Log::Info("Scene " + sceneName + " waits for: " + names);
            engine::LateAssets::NotifyWaiting(missing);
        }
        // If the packs arrive before the first run, no wait was announced and none is called off.
        if (missing.empty() && *waiting) {
            engine::Log::Info("Scene " + sceneName + " has its resources");
            engine::LateAssets::NotifyWaiting({});
        }
        return missing.empty();
    });
}

} // namespace mivora::framework
