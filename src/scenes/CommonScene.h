#pragma once

#include "engine/Scene.h"

namespace mivora::scenes {

// The scene that stays loaded for the whole run: the camera, the system canvas with the
// transition filters above every other canvas, and the sound and ad objects every scene uses.
class CommonScene {
public:
    static constexpr const char* Name = "Common";
    static constexpr int SystemCanvasOrder = 1000;
    static void Build(engine::Scene scene);
};

} // namespace mivora::scenes
