#include "scenes/ResultSceneLayout.h"

#include "engine/Entity.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Semantics.h"
#include "result/AnimalIcon.h"
#include "result/ResultDetail.h"
#include "result/ResultScene.h"
#include "result/ResultTitle.h"
#include "scenes/ObjectNames.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "windows/MessageWindow.h"

#include <array>
#include <string>

namespace mivora::scenes {

using engine::Entity;
using engine::Label;

namespace {

constexpr Vector2 Center{0.5f, 0.5f};
constexpr Vector2 BottomCenter{0.5f, 0.0f};
constexpr Vector2 TopCenter{0.5f, 1.0f};
// At alpha zero the picture cannot be seen but is still there to take taps.
constexpr Color Clear = Palette::White.WithAlpha(0.0f);
constexpr const char* BackgroundPath = "Images/Result/background";

// The crowd of the reveal: which animal's sticker each slot shows, where it starts and how big
// it is. Together they cover the screen: the big whale (slot 15, the last to leave) the middle,
// the others the top, the sides and the bottom. Each one's first hop heads for its first point
// and the second carries it on, off the screen or down into the crowd that frames the result.
struct CrowdSlot {
    // The number in the sprite's file name, from 1 to 16, each used once. It is not the slot's
    // index: slot 0 shows number 14.
    int animal;
    Vector2 start;
    float size;
};

constexpr float Sticker = 300.0f;
// The order of the rows is the order in which the controller gets the animals. The length comes
// from AnimalCount: with too few rows this would still compile, and the slots left over would have
// animal 0 and size 0.
const std::array<CrowdSlot, result::ResultScene::AnimalCount> Crowd = {{
    {14, {213, 454}, Sticker},
    {12, {-235, -215}, Sticker},
    {2, {-20, 440}, Sticker},
    {13, {213, -454}, Sticker},
    {7, {230, 260}, Sticker},
    {3, {100, 380}, Sticker},
    {11, {-213, 454}, Sticker},
    {9, {250, 30}, Sticker},
    {15, {-213, -454}, Sticker},
    {1, {-235, 170}, Sticker},
    {6, {-90, 400}, Sticker},
    {4, {-60, 225}, Sticker},
    {8, {235, -215}, Sticker},
    {16, {0, -470}, Sticker},
    {5, {-60, 330}, Sticker},
    {10, {0, 20}, 640.0f},
}};

Label* AddText(Entity* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
               const std::string& text, int fontSize, Color color, bool bold,
               Label::Alignments alignment = Label::Alignments::MiddleCenter) {
    Label* label = UiBuilder::AddLabel(UiBuilder::Node(parent, name, anchor, size, position), text, fontSize,
                                       color, alignment, bold);
    label->RaycastTarget(false);
    return label;
}

// An image whose picture the controller loads behind the scene change's cover.
engine::Image* AddStagedImage(Entity* entity, const std::string& spritePath,
                              result::ResultScene& controller) {
    // Only the path is noted here; until the picture arrives, the image holds its place without a
    // sprite.
    auto* image = UiBuilder::AddColor(entity, Color());
    controller.Pictures().Add(*image, spritePath);
    return image;
}

// A full-screen object that takes every tap: an invisible picture with a button, named by the
// words its hint shows in a picture.
Entity* TapLayer(Entity* canvas, const std::string& name, const char* words) {
    Entity* layer = UiBuilder::Fill(canvas, name);
    UiBuilder::AddColor(layer, Clear);
    layer->AddComponent<engine::Button>()->PressedColor(Palette::White);
    engine::Semantics::Mark(*layer, engine::Semantics::Roles::Auto, words);
    return layer;
}

result::ResultTitle* BuildTitle(Entity* canvas, result::ResultScene& controller) {
    Entity* plate = UiBuilder::Node(canvas, "ResultTitle", Center, {440.0f, 180.0f}, {0.0f, 290.0f});
    AddStagedImage(plate, "Images/Result/title_plate", controller);
    // While hidden it stands on its end behind the crowd; when the names are written on it, it
    // swings up about its lower edge like a sign.
    auto* rect = plate->GetComponent<engine::Rectangle>();
    rect->Pivot(BottomCenter);
    rect->LocalEulerAngles({0.0f, 0.0f, -90.0f});
    auto* title = plate->AddComponent<result::ResultTitle>();
    // Read once it stands upright with the names on it.
    engine::Semantics::Mark(*plate, engine::Semantics::Roles::Heading).Live(true);
    title->ColorTypeLabel(AddText(plate, "ColorTypeLabel", Center, {380.0f, 46.0f}, {0.0f, 40.0f}, "？？？",
                                  Palette::AnswerSize, Palette::AccentDark, true));
    title->AnimalTypeLabel(AddText(plate, "AnimalTypeLabel", Center, {380.0f, 66.0f}, {0.0f, -14.0f},
                                   "？？？", Palette::TitleSize, Palette::Navy, true));
    return title;
}

// The holder marks the resting place and the icon moves inside it. At -900 the icon's centre is at
// 50 - 900 = -850 on the screen and its top edge at -690, below the screen's bottom at -568.
// Moving it to 0 brings it into place.
result::AnimalIcon* BuildIcon(Entity* canvas) {
    Entity* holder = UiBuilder::Node(canvas, "IconHolder", Center, {320.0f, 320.0f}, {0.0f, 50.0f});
    // Below the screen until it springs up into its place.
    Entity* iconObject = UiBuilder::Node(holder, "AnimalIcon", Center, {320.0f, 320.0f}, {0.0f, -900.0f});
    auto* icon = iconObject->AddComponent<result::AnimalIcon>();
    Entity* picture = UiBuilder::Fill(iconObject, "IconImage");
    // Neither this image nor the badge is staged with a path, so their sprites have to be set
    // later.
    icon->IconImage(UiBuilder::AddColor(picture, Palette::White));
    icon->IconImage()->PreserveAspect(true);
    Entity* badge = UiBuilder::Node(iconObject, "ItemImage", {0.86f, 0.14f}, {120.0f, 120.0f});
    icon->ItemImage(UiBuilder::AddColor(badge, Palette::White));
    icon->ItemImage()->PreserveAspect(true);
    return icon;
}

// Returns the rectangles in slot order. Later slots lie over earlier ones, which puts the 640-unit
// animal of slot 15 in front of the others.
std::array<engine::Rectangle*, result::ResultScene::AnimalCount> BuildCrowd(Entity* canvas,
                                                                            result::ResultScene& controller) {
    Entity* crowd = UiBuilder::Fill(canvas, "Animals");
    std::array<engine::Rectangle*, result::ResultScene::AnimalCount> animals{};
    for (std::size_t i = 0; i < Crowd.size(); ++i) {
        const CrowdSlot& slot = Crowd[i];
        Entity* animal =
            UiBuilder::Node(crowd, "Animal" + std::to_string(i), Center, {slot.size, slot.size}, slot.start);
        auto* image = AddStagedImage(
            animal, "Images/03_Result/04_Reveal/03_04_reveal_" + std::to_string(slot.animal), controller);
        image->PreserveAspect(true);
        image->RaycastTarget(false);
        animals[i] = animal->GetComponent<engine::Rectangle>();
    }
    return animals;
}

engine::AlphaGroup* BuildTapMessage(Entity* canvas, result::ResultScene& controller) {
    Entity* layer = TapLayer(canvas, ObjectNames::TapMessage, "タップして結果を見る！");
    AddStagedImage(UiBuilder::Node(layer, "Message", BottomCenter, {480.0f, 96.0f}, {0.0f, 72.0f}),
                   "Images/Result/tap_message", controller)
        ->RaycastTarget(false);
    return layer->AddComponent<engine::AlphaGroup>();
}

engine::Button* BuildTouchArea(Entity* canvas, result::ResultScene& controller) {
    Entity* layer = TapLayer(canvas, ObjectNames::TouchArea, "タップでくわしく見る");
    AddStagedImage(UiBuilder::Node(layer, "Hint", BottomCenter, {480.0f, 96.0f}, {0.0f, 72.0f}),
                   "Images/Result/touch_area", controller)
        ->RaycastTarget(false);
    layer->SetActive(false);
    return layer->GetComponent<engine::Button>();
}

// The position x is measured from the middle of the screen. The callers' -190, 0 and 190 leave 30
// between captions that are 160 wide.
engine::Button* AddRoundButton(Entity* detail, const std::string& name, const std::string& sprite,
                               const std::string& caption, float x) {
    Entity* buttonObject = UiBuilder::Node(detail, name, BottomCenter, {104.0f, 104.0f}, {x, 40.0f});
    auto* button = UiBuilder::AddButton(buttonObject, sprite, "");
    // Below the button, and gone with it.
    AddText(buttonObject, "Caption", BottomCenter, {160.0f, 30.0f}, {0.0f, -32.0f}, caption, 20,
            Palette::Navy, true);
    return button;
}

windows::MessageWindow* BuildMessageWindow(Entity* detail, result::ResultScene& controller) {
    // From under the picture down to the buttons; the longest description fits it at body size.
    Entity* frame =
        UiBuilder::Node(detail, ObjectNames::MessageWindow, TopCenter, {612.0f, 688.0f}, {0.0f, -292.0f});
    // It grows out of its middle.
    frame->GetComponent<engine::Rectangle>()->Pivot(Center);
    // With the pivot in the middle, the position has to drop by half the height of 688 to keep the
    // upper edge at 292. The frame then ends 980 from the top, 12 above the buttons, which begin
    // at 1136 - 144 = 992.
    frame->GetComponent<engine::Rectangle>()->AnchoredPosition({0.0f, -292.0f - 344.0f});
    AddStagedImage(frame, "Images/Result/description_frame", controller);
    auto* window = frame->AddComponent<windows::MessageWindow>();
    Entity* text = UiBuilder::Fill(frame, "MessageLabel");
    // This takes 26 off each side and 25 off the top and the bottom; the shift by 1 that follows
    // makes those 24 and 26.
    text->GetComponent<engine::Rectangle>()->SizeDelta({-52.0f, -50.0f});
    text->GetComponent<engine::Rectangle>()->AnchoredPosition({0.0f, 1.0f});
    Label* label = UiBuilder::AddLabel(text, "", 24, Palette::Navy, Label::Alignments::UpperLeft);
    label->RaycastTarget(false);
    window->MessageLabel(label);
    // It grows out of nothing when the detail opens it.
    frame->GetComponent<engine::Rectangle>()->LocalScale({0.0f, 0.0f, 0.0f});
    frame->SetActive(false);
    return window;
}

result::ResultDetail* BuildDetail(Entity* canvas, result::ResultScene& controller) {
    Entity* view = UiBuilder::Fill(canvas, ObjectNames::ResultDetail);
    AddStagedImage(view, BackgroundPath, controller);
    auto* detail = view->AddComponent<result::ResultDetail>();

    Entity* picture = UiBuilder::Node(view, "AnimalImage", TopCenter, {256.0f, 256.0f}, {-160.0f, -24.0f});
    detail->AnimalImage(UiBuilder::AddColor(picture, Palette::White));
    detail->AnimalImage()->PreserveAspect(true);
    picture->SetActive(false);

    detail->AnimalNameLabel(AddText(view, "AnimalNameLabel", TopCenter, {300.0f, 70.0f}, {150.0f, -136.0f},
                                    "", Palette::TitleSize, Palette::AccentDark, true));
    engine::Semantics::Mark(detail->AnimalNameLabel()->GetEntity(), engine::Semantics::Roles::Heading);
    // Above the name, and gone with it.
    AddText(&detail->AnimalNameLabel()->GetEntity(), "Lead", TopCenter, {290.0f, 40.0f}, {0.0f, 44.0f},
            "あなたのどうぶつは", Palette::BodySize, Palette::NavySoft, true);

    detail->ResultMessage(BuildMessageWindow(view, controller));
    detail->HomeButton(
        AddRoundButton(view, ObjectNames::HomeButton, "Images/Result/button_home", "ホーム", -190.0f));
    detail->TwitterButton(
        AddRoundButton(view, ObjectNames::TwitterButton, "Images/Result/button_twitter", "シェア", 0.0f));
    detail->LineButton(
        AddRoundButton(view, ObjectNames::LineButton, "Images/Result/button_line", "LINE", 190.0f));
    view->SetActive(false);
    return detail;
}

} // namespace

void ResultSceneLayout::Build(engine::Scene scene) {
    Entity* canvas = UiBuilder::Canvas(scene, "ResultCanvas", 0);
    Entity* background = UiBuilder::Fill(canvas, "Background");

    // The background entity is created before this so that it lies at the back, but its image has
    // to wait for the controller's picture list.
    auto* controller = scene.CreateRoot("ResultScene")->AddComponent<result::ResultScene>();
    AddStagedImage(background, BackgroundPath, *controller);
    controller->ResultTitle(BuildTitle(canvas, *controller));
    controller->AnimalIcon(BuildIcon(canvas));
    controller->Animals(BuildCrowd(canvas, *controller));
    controller->TapMessage(BuildTapMessage(canvas, *controller));
    controller->TouchArea(BuildTouchArea(canvas, *controller));
    controller->ResultDetail(BuildDetail(canvas, *controller));
}

} // namespace mivora::scenes
