#include "scenes/TitleSceneLayout.h"

#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Semantics.h"
#include "masterdata/Constant.h"
#include "scenes/ObjectNames.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "title/HelpGroup.h"
#include "title/ReviewWindow.h"
#include "title/TitleScene.h"
#include "windows/MessageWindow.h"

namespace mivora::scenes {

using engine::Entity;
using masterdata::Constant;

namespace {

using Align = engine::Label::Alignments;

constexpr const char* IconFolder = "Images/Title/";
constexpr float IconSize = 96.0f;
constexpr const char* SubButtonPath = "Images/Common/button_sub";

// The button sprites keep a shadow in their bottom inset: their face, and so their label,
// sits a little above the middle.
void LiftCaption(engine::Button* button) {
    if (Entity* caption = button->GetEntity().Find("Text")) {
        caption->GetComponent<engine::Rectangle>()->AnchoredPosition({0.0f, 4.0f});
    }
}

engine::Button* AddTextButton(Entity* parent, const std::string& name, Vector2 anchor, Vector2 size,
                              Vector2 position, const char* sprite, const std::string& text, int textSize,
                              Color textColor) {
    engine::Button* button = UiBuilder::AddButton(UiBuilder::Node(parent, name, anchor, size, position),
                                                  sprite, text, textSize, textColor);
    LiftCaption(button);
    return button;
}

// A round icon button of the help row, centred at `x` from the row's left edge. Its picture
// has no words: `words` say what it does.
engine::Button* AddIconButton(Entity* row, const std::string& name, const std::string& icon, float x,
                              const char* words) {
    Entity* entity = UiBuilder::Node(row, name, {0.0f, 0.5f}, {IconSize, IconSize}, {x, 0.0f});
    entity->GetComponent<engine::Rectangle>()->Pivot({0.5f, 0.5f});
    engine::Semantics::Mark(*entity, engine::Semantics::Roles::Auto, words);
    return UiBuilder::AddButton(entity, IconFolder + icon, "");
}

// A window that waits, inactive at scale 0, until it is shown: it grows from there.
void StartHidden(Entity* window) {
    window->GetComponent<engine::Rectangle>()->LocalScale({0.0f, 0.0f, 0.0f});
    window->SetActive(false);
}

void BuildArtwork(Entity* canvas) {
    UiBuilder::AddImage(UiBuilder::Fill(canvas, "Background"), Constant::ImagePaths::BackgroudPath);
    Entity* logo = UiBuilder::Node(canvas, "Logo", {0.5f, 1.0f}, {560.0f, 300.0f}, {0.0f, -136.0f});
    UiBuilder::AddImage(logo, Constant::ImagePaths::TitleLogoPath)->RaycastTarget(false);
    engine::Semantics::Mark(*logo, engine::Semantics::Roles::Heading, "ルネフィ どうぶつ性格診断");
    UiBuilder::AddImage(UiBuilder::Node(canvas, "Animals", {0.5f, 1.0f}, {560.0f, 320.0f}, {0.0f, -426.0f}),
                        "Images/Title/title_illust")
        ->RaycastTarget(false);
    UiBuilder::AddLabel(UiBuilder::Node(canvas, "Lead", {0.5f, 1.0f}, {560.0f, 44.0f}, {0.0f, -766.0f}),
                        "23の質問で、あなたに似た動物がわかる！", Palette::BodySize, Palette::NavySoft,
                        Align::MiddleCenter, true)
        ->RaycastTarget(false);
}

struct HelpRow {
    title::HelpGroup* group;
    engine::Button* help;
    engine::Button* playguide;
    engine::Button* policy;
    engine::Button* twitter;
    engine::Button* blog;
};

// The links wait under the help button (drawn after them, so it covers them) and slide out to
// its left. The row is shifted so the open row keeps equal margins on both sides.
HelpRow BuildHelpRow(Entity* canvas) {
    Entity* row =
        UiBuilder::Node(canvas, ObjectNames::HelpGroup, {0.0f, 1.0f}, {596.0f, IconSize}, {22.0f, -36.0f});
    HelpRow parts{};
    const float hidden = title::HelpGroup::HiddenX;
    parts.blog = AddIconButton(row, ObjectNames::BlogButton, "icon_blog", hidden, "ブログ");
    parts.playguide =
        AddIconButton(row, ObjectNames::PlayguideButton, "icon_playguide", hidden, "あそびかた");
    parts.policy =
        AddIconButton(row, ObjectNames::PolicyButton, "icon_policy", hidden, "プライバシーポリシー");
    parts.twitter = AddIconButton(row, ObjectNames::TwitterButton, "icon_twitter", hidden, "Twitter");
    parts.help = AddIconButton(row, ObjectNames::HelpButton, "icon_help", hidden, "リンク");
    parts.group = row->AddComponent<title::HelpGroup>();
    parts.group->Blog(parts.blog->GetEntity().GetComponent<engine::Rectangle>());
    parts.group->Playguide(parts.playguide->GetEntity().GetComponent<engine::Rectangle>());
    parts.group->Policy(parts.policy->GetEntity().GetComponent<engine::Rectangle>());
    parts.group->Twitter(parts.twitter->GetEntity().GetComponent<engine::Rectangle>());
    return parts;
}

// The whole screen is the window, so while it is open nothing behind it can be tapped. Its
// parts sit directly under it, each placed from the centre of the 560 x 560 frame.
title::ReviewWindow* BuildReviewWindow(Entity* canvas) {
    Entity* root = UiBuilder::Fill(canvas, ObjectNames::ReviewWindow);
    UiBuilder::AddColor(root, Palette::Navy.WithAlpha(0.45f));
    engine::Semantics::Mark(*root, engine::Semantics::Roles::Dialog);
    const Vector2 centre{0.5f, 0.5f};
    UiBuilder::AddImage(UiBuilder::Node(root, "Frame", centre, {560.0f, 560.0f}),
                        Constant::ImagePaths::PopFramePath);
    UiBuilder::AddLabel(UiBuilder::Node(root, "Title", centre, {480.0f, 56.0f}, {0.0f, 200.0f}),
                        "レビューのお願い", Palette::QuestionSize, Palette::Navy, Align::MiddleCenter, true);
    UiBuilder::AddLabel(UiBuilder::Node(root, "Body", centre, {472.0f, 150.0f}, {0.0f, 81.0f}),
                        // Broken by hand, each line well inside the frame: fonts differ a little in
                        // width from one platform to the next, and a fifth line would run under
                        // the buttons.
                        "楽しんでいただけましたか？\nよろしければストアで感想を\n聞かせてください。\n"
                        "開発のはげみになります！",
                        Palette::BodySize, Palette::Navy, Align::UpperCenter);
    auto* window = root->AddComponent<title::ReviewWindow>();
    window->YesButton(AddTextButton(root, ObjectNames::YesButton, centre, {440.0f, 108.0f}, {0.0f, -70.0f},
                                    Constant::ImagePaths::ButtonPath, "レビューを書く", Palette::AnswerSize,
                                    Palette::White));
    window->LaterButton(AddTextButton(root, ObjectNames::LaterButton, centre, {212.0f, 100.0f},
                                      {-114.0f, -186.0f}, SubButtonPath, "あとで", Palette::AnswerSize,
                                      Palette::Navy));
    window->NoButton(AddTextButton(root, ObjectNames::NoButton, centre, {212.0f, 100.0f}, {114.0f, -186.0f},
                                   SubButtonPath, "書かない", Palette::AnswerSize, Palette::Navy));
    StartHidden(root);
    return window;
}

// The play guide's window; the blocker under it takes every tap meant for the screen behind.
windows::MessageWindow* BuildMessageWindow(Entity* canvas) {
    Entity* root =
        UiBuilder::Node(canvas, ObjectNames::MessageWindow, {0.5f, 0.5f}, {580.0f, 740.0f}, {0.0f, 50.0f});
    UiBuilder::AddImage(root, Constant::ImagePaths::PopFramePath);
    engine::Semantics::Mark(*root, engine::Semantics::Roles::Dialog);
    auto* label =
        UiBuilder::AddLabel(UiBuilder::Node(root, "Message", {0.5f, 1.0f}, {500.0f, 560.0f}, {0.0f, -52.0f}),
                            "", Palette::BodySize - 2, Palette::Navy, Align::UpperLeft);
    label->RaycastTarget(false);
    auto* close =
        AddTextButton(root, ObjectNames::CloseButton, {0.5f, 0.0f}, {300.0f, 100.0f}, {0.0f, 28.0f},
                      Constant::ImagePaths::ButtonPath, "とじる", Palette::AnswerSize, Palette::White);
    auto* window = root->AddComponent<windows::MessageWindow>();
    window->MessageLabel(label);
    window->CloseButton(close);
    StartHidden(root);
    return window;
}

Entity* BuildTouchBlock(Entity* canvas) {
    Entity* block = UiBuilder::Fill(canvas, ObjectNames::TouchBlock);
    UiBuilder::AddColor(block, Palette::Navy.WithAlpha(0.45f));
    block->SetActive(false);
    return block;
}

} // namespace

void TitleSceneLayout::Build(engine::Scene scene) {
    Entity* canvas = UiBuilder::Canvas(scene, "TitleCanvas", 0);
    BuildArtwork(canvas);
    // Above the banner strip, which the bottom 100 units keep free.
    engine::Button* play =
        AddTextButton(canvas, ObjectNames::PlayButton, {0.5f, 0.0f}, {420.0f, 124.0f}, {0.0f, 196.0f},
                      Constant::ImagePaths::ButtonPath, "診断スタート", 38, Palette::White);
    HelpRow help = BuildHelpRow(canvas);
    title::ReviewWindow* review = BuildReviewWindow(canvas);
    Entity* touchBlock = BuildTouchBlock(canvas);
    windows::MessageWindow* message = BuildMessageWindow(canvas);

    auto* controller = scene.CreateRoot("TitleScene")->AddComponent<title::TitleScene>();
    controller->PlayButton(play);
    controller->HelpButton(help.help);
    controller->HelpGroup(help.group);
    controller->PlayguideButton(help.playguide);
    controller->PolicyButton(help.policy);
    controller->TwitterButton(help.twitter);
    controller->BlogButton(help.blog);
    controller->ReviewWindow(review);
    controller->TouchBlock(touchBlock);
    controller->MessageWindow(message);
}

} // namespace mivora::scenes
