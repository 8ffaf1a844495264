#include "scenes/SceneRegistry.h"

#include "engine/SceneManager.h"

namespace mivora::scenes {

void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    // The entry scene opens first; it grows its controller with the scene framework.
    scenes.RegisterBuilder(FirstScene, [](engine::Scene) {});
}

} // namespace mivora::scenes
