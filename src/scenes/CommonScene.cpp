#include "scenes/CommonScene.h"

#include "ads/AdObjects.h"
#include "audio/AudioObjects.h"
#include "engine/Entity.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "framework/CameraTrim.h"
#include "framework/FadePanel.h"
#include "framework/ScalePanel.h"
#include "framework/SystemPanels.h"
#include "scenes/NoticeLayout.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace mivora::scenes {

namespace {

void BuildCamera(engine::Scene scene) {
    engine::Entity* cameraObject = scene.CreateRoot("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->BackgroundColor(Palette::Cream);
    // Portrait from 3:4 to 9:19.5; wider or narrower screens get bars.
    auto* trim = cameraObject->AddComponent<framework::CameraTrim>();
    trim->limitAspectRatioWide = {768.0f, 1024.0f};
    trim->limitAspectRatioTall = {640.0f, 1386.0f};
}

void BuildSystemCanvas(engine::Scene scene) {
    // The lookup path is "/SystemCanvas": the root object takes the name without the slash.
    engine::Entity* canvas =
        UiBuilder::Canvas(scene, framework::SystemPanels::CanvasPath + 1, CommonScene::SystemCanvasOrder);

    // Both filters take every tap while they are up, so nothing is tapped mid-transition.
    engine::Entity* fade = UiBuilder::Fill(canvas, framework::SystemPanels::FadePanelName);
    UiBuilder::AddColor(fade, Palette::Navy.WithAlpha(0.0f));
    fade->AddComponent<framework::FadePanel>();

    engine::Entity* scale =
        UiBuilder::Node(canvas, framework::SystemPanels::ScalePanelName, {0.5f, 0.5f}, {220.0f, 220.0f});
    UiBuilder::AddImage(scale, "Images/Common/scale_filter", Palette::Accent);
    scale->AddComponent<framework::ScalePanel>();
    scale->GetComponent<engine::Rectangle>()->LocalScale({0.0f, 0.0f, 0.0f});
    scale->SetActive(false);
}

} // namespace

void CommonScene::Build(engine::Scene scene) {
    BuildCamera(scene);
    BuildSystemCanvas(scene);
    NoticeLayout::Build(scene);
    audio::AudioObjects::Create(scene);
    ads::AdObjects::Create(scene);
}

} // namespace mivora::scenes
