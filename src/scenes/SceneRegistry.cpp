#include "scenes/SceneRegistry.h"

#include "engine/Entity.h"
#include "engine/SceneManager.h"
#include "framework/SceneBase.h"
#include "masterdata/Constant.h"
#include "scenes/CommonScene.h"
#include "scenes/DemoScene.h"
#include "scenes/EntrySceneLayout.h"
#include "scenes/Palette.h"
#include "scenes/ResultSceneLayout.h"
#include "scenes/UiBuilder.h"

namespace mivora::scenes {

namespace {

// Stands in for the title screen until it is built: a controller and the app's name.
void BuildTitle(engine::Scene scene) {
    engine::Entity* canvas = UiBuilder::Canvas(scene, "TitleCanvas", 0);
    UiBuilder::AddColor(UiBuilder::Fill(canvas, "Background"), Palette::Cream);
    UiBuilder::AddLabel(UiBuilder::Fill(canvas, "Name"), "ルネフィ", Palette::TitleSize, Palette::Navy,
                        engine::Label::Alignments::MiddleCenter, true);
    scene.CreateRoot("TitleScene")->AddComponent<framework::SceneBase>();
}

} // namespace

void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    scenes.RegisterBuilder(EntrySceneLayout::Name, EntrySceneLayout::Build);
    scenes.RegisterBuilder(CommonScene::Name, CommonScene::Build);
    scenes.RegisterBuilder(masterdata::Constant::SceneNames::Title, BuildTitle);
    scenes.RegisterBuilder(ResultSceneLayout::Name, ResultSceneLayout::Build);
    // Shows the toolkit on its own: mivora --scene Demo.
    scenes.RegisterBuilder(DemoScene::Name, DemoScene::Build);
}

} // namespace mivora::scenes
