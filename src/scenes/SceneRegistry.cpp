#include "scenes/SceneRegistry.h"

#include "engine/SceneManager.h"
#include "scenes/DemoScene.h"

namespace mivora::scenes {

void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    // The entry scene opens first; it grows its controller with the scene framework.
    scenes.RegisterBuilder(FirstScene, [](engine::Scene) {});
    // Shows the toolkit on its own until the app's screens exist: mivora --scene Demo.
    scenes.RegisterBuilder(DemoScene::Name, DemoScene::Build);
}

} // namespace mivora::scenes
