#pragma once

#include "engine/Scene.h"

#include <memory>

namespace mivora::engine {
class Canvas;
}

namespace mivora::platform::ads {
class AdNetwork;
class AdNetworkHost;
} // namespace mivora::platform::ads

namespace mivora::ads {

class AdMob;

// Puts the app's ads into a scene that stays loaded for the whole run: the object "AdMob" with
// the AdMob component, the ad network for this run, and the canvas the house ads are drawn on
// (above every screen, below the transition filters).
class AdObjects {
public:
    static constexpr int CanvasSortOrder = 900;

    // Raw: what Create has just made, for its caller to use at once; the scene owns them.
    struct Objects {
        AdMob* adMob = nullptr;
        engine::Canvas* canvas = nullptr;
        platform::ads::AdNetworkHost* host = nullptr;
    };

    // Without a network, the settings choose: the desktop's house ads, or none at all.
    static Objects Create(const engine::Scene& scene,
                          std::shared_ptr<platform::ads::AdNetwork> network = nullptr);
};

} // namespace mivora::ads
