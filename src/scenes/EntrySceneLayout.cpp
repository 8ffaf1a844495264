/*
 * Builds a canvas of order 0 filled with cream, and a separate root object carrying the EntryScene
 * component that drives the scene.
 */
#include "scenes/EntrySceneLayout.h"

#include "engine/Entity.h"
#include "entry/EntryScene.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace mivora::scenes {

void EntrySceneLayout::Build(engine::Scene scene) {
    engine::Entity* canvas = UiBuilder::Canvas(scene, "EntryCanvas", 0);
    UiBuilder::AddColor(UiBuilder::Fill(canvas, "Background"), Palette::Cream);
    scene.CreateRoot("EntryScene")->AddComponent<entry::EntryScene>();
}

} // namespace mivora::scenes
