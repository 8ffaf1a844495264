/*
 * Ties scene names to the functions that build them, so that the scene manager can build a scene
 * from its name alone.
 */
#include "scenes/SceneRegistry.h"

#include "engine/SceneManager.h"
#include "masterdata/Constant.h"
#include "scenes/CommonScene.h"
#include "scenes/DemoScene.h"
#include "scenes/EntrySceneLayout.h"
#include "scenes/QuestionSceneLayout.h"
#include "scenes/ResultSceneLayout.h"
#include "scenes/TitleSceneLayout.h"

namespace mivora::scenes {

// The Build functions are handed over and not called, so no scene is built here. A new scene needs
// a line of its own.
void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    scenes.RegisterBuilder(EntrySceneLayout::Name, EntrySceneLayout::Build);
    scenes.RegisterBuilder(CommonScene::Name, CommonScene::Build);
    scenes.RegisterBuilder(masterdata::Constant::SceneNames::Title, TitleSceneLayout::Build);
    scenes.RegisterBuilder(QuestionSceneLayout::Name, QuestionSceneLayout::Build);
    scenes.RegisterBuilder(ResultSceneLayout::Name, ResultSceneLayout::Build);
    // Shows the toolkit on its own: mivora --scene Demo.
    scenes.RegisterBuilder(DemoScene::Name, DemoScene::Build);
}

} // namespace mivora::scenes
