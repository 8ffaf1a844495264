/*
 * Builds the whole demo screen in code: a camera, a canvas with a cream background, then the
 * title, subtitle, picture, message and button as children of that canvas. The helpers create the
 * entities and return the part that the caller goes on to place or wire up. Build comes last to
 * the tap handler, which links the button to the message label and to a sound source on the button
 * itself. An engine must be current before Build runs, since the assets come from it.
 */
#include "scenes/DemoScene.h"

#include "base/Color.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "framework/CameraTrim.h"
#include "framework/CanvasScaleAdjuster.h"

namespace mivora::scenes {

using namespace engine;

namespace {

constexpr Color Cream = Color::FromHex(0xfff7ec);
constexpr Color Navy = Color::FromHex(0x1f2a44);

Label* AddLabel(Entity* parent, const char* name, const char* text, int size, Label::FontStyles style,
                Label::Alignments alignment) {
    Entity* e = parent->CreateChild(name);
    auto* label = e->AddComponent<Label>();
    label->Text(text);
    label->FontSize(size);
    label->FontStyle(style);
    label->Alignment(alignment);
    label->Color(Navy);
    // Labels take no taps, so the caption lying over the button does not catch the ones meant for
    // it.
    label->RaycastTarget(false);
    return label;
}

void BuildCamera(Scene scene) {
    Entity* cameraObject = scene.CreateRoot("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->BackgroundColor(Cream);
    // Portrait from 3:4 to 9:19.5; wider or narrower screens get bars.
    auto* trim = cameraObject->AddComponent<framework::CameraTrim>();
    // 768/1024 is 0.75, the widest shape allowed, and 640/1386 is about 0.462, the narrowest.
    trim->limitAspectRatioWide = {768.0f, 1024.0f};
    trim->limitAspectRatioTall = {640.0f, 1386.0f};
}

Entity* BuildCanvas(Scene scene) {
    Entity* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<framework::CanvasScaleAdjuster>()->resolution = {640.0f, 1136.0f};
    auto* background = canvasObject->CreateChild("Background")->AddComponent<Image>();
    background->Color(Cream);
    background->GetRectangle().Stretch();
    return canvasObject;
}

Entity* BuildButton(Entity* canvas, const std::shared_ptr<Sprite>& sprite) {
    Entity* buttonObject = canvas->CreateChild("DemoButton");
    auto* image = buttonObject->AddComponent<Image>();
    image->Sprite(sprite);
    image->Type(Image::Types::Sliced);
    // Without a sprite the image gets a coral tint, so the button still stands out from the cream
    // background; with one, the sprite keeps its own colours.
    if (!sprite) {
        image->Color(Color::FromHex(0xff7f6b));
    }
    image->GetRectangle().Place({0.5f, 0.0f}, {440.0f, 110.0f}, {0.0f, 180.0f});
    image->GetRectangle().Pivot({0.5f, 0.5f});
    buttonObject->AddComponent<Button>();
    Label* caption = AddLabel(buttonObject, "Caption", "タップしてね", 34, Label::FontStyles::Bold,
                              Label::Alignments::MiddleCenter);
    // Replaces the navy that AddLabel gives every label.
    caption->Color(Color::FromHex(0xffffff));
    caption->GetRectangle().Stretch();
    // The caption is 8 units shorter than the button, 102 of 110, and moves up by half of that, so
    // with a centred pivot the whole gap falls at the bottom edge.
    caption->GetRectangle().SizeDelta({0.0f, -8.0f});
    caption->GetRectangle().AnchoredPosition({0.0f, 4.0f});
    return buttonObject;
}

} // namespace

void DemoScene::Build(Scene scene) {
    Resources& assets = Engine::Current().Assets();
    BuildCamera(scene);
    Entity* canvas = BuildCanvas(scene);

    Label* title =
        AddLabel(canvas, "Title", "ルネフィ", 72, Label::FontStyles::Bold, Label::Alignments::MiddleCenter);
    title->GetRectangle().Place({0.5f, 1.0f}, {560.0f, 110.0f}, {0.0f, -110.0f});
    Label* subtitle = AddLabel(canvas, "Subtitle", "どうぶつ性格診断", 34, Label::FontStyles::Regular,
                               Label::Alignments::MiddleCenter);
    subtitle->GetRectangle().Place({0.5f, 1.0f}, {560.0f, 50.0f}, {0.0f, -210.0f});

    auto* face = canvas->CreateChild("Face")->AddComponent<Image>();
    face->Sprite(assets.LoadSprite("Images/Demo/face"));
    face->PreserveAspect(true);
    face->GetRectangle().Place({0.5f, 0.5f}, {280.0f, 280.0f}, {0.0f, 130.0f});

    Label* message = AddLabel(
        canvas, "Message",
        "あなたの性格を１６種類のどうぶつと６つのカラーで診断します。"
        "直感で「これだ！」と思う答えを選んでください。<color=#e0604c><b>全部で約３分</b></color>です。",
        30, Label::FontStyles::Regular, Label::Alignments::UpperLeft);
    message->LineSpacing(1.1f);
    message->GetRectangle().Place({0.5f, 0.5f}, {560.0f, 220.0f}, {0.0f, -160.0f});

    Entity* button = BuildButton(canvas, assets.LoadSprite("Images/Demo/button"));
    auto* sound = button->AddComponent<AudioSource>();
    sound->Clip(assets.LoadAudioClip("Sounds/Demo/tap"));
    // The handler can outlive the label, so it holds a Ref and checks it on each tap. The sound is
    // captured as a plain pointer because it sits on the same entity as the button whose click
    // runs the handler.
    Ref<Label> messageRef(message);
    button->GetComponent<Button>()->OnClick().Connect([messageRef, sound] {
        if (Label* label = messageRef.Get()) {
            label->Text(TappedText);
        }
        // Outside the check, so a tap is heard even when the label is gone. Further taps set the
        // same text and play the sound again.
        sound->Play();
    });
}

} // namespace mivora::scenes
