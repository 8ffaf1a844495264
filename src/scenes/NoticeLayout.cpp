/*
 * Builds the notice canvas with a see-through navy veil and a dialog window, both switched off,
 * and hands the dialog's label and close button to its MessageWindow component.
 */
#include "scenes/NoticeLayout.h"

#include "engine/Entity.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Semantics.h"
#include "masterdata/Constant.h"
#include "scenes/ObjectNames.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "windows/MessageWindow.h"

namespace mivora::scenes {

using engine::Entity;
using masterdata::Constant;

void NoticeLayout::Build(engine::Scene scene) {
    Entity* canvas = UiBuilder::Canvas(scene, CanvasName, CanvasOrder);
    // Veil and window are direct children of the canvas because VeilPath and WindowPath spell out
    // canvas name, slash, child name; nesting either one deeper would break those paths.
    Entity* veil = UiBuilder::Fill(canvas, ObjectNames::NoticeVeil);
    UiBuilder::AddColor(veil, Palette::Navy.WithAlpha(0.45f));
    veil->SetActive(false);

    Entity* root =
        UiBuilder::Node(canvas, ObjectNames::NoticeWindow, {0.5f, 0.5f}, {580.0f, 470.0f}, {0.0f, 40.0f});
    UiBuilder::AddImage(root, Constant::ImagePaths::PopFramePath);
    engine::Semantics::Mark(*root, engine::Semantics::Roles::Dialog);
    auto* label =
        UiBuilder::AddLabel(UiBuilder::Node(root, "Message", {0.5f, 1.0f}, {500.0f, 300.0f}, {0.0f, -52.0f}),
                            "", Palette::BodySize, Palette::Navy, engine::Label::Alignments::UpperLeft);
    label->RaycastTarget(false);
    engine::Button* close = UiBuilder::AddButton(
        UiBuilder::Node(root, ObjectNames::CloseButton, {0.5f, 0.0f}, {300.0f, 100.0f}, {0.0f, 28.0f}),
        Constant::ImagePaths::ButtonPath, "とじる", Palette::AnswerSize, Palette::White);
    auto* window = root->AddComponent<windows::MessageWindow>();
    window->MessageLabel(label);
    window->CloseButton(close);
    // The window is at zero scale as well as inactive, so activating it is not enough to make it
    // visible: its scale has to be raised too.
    root->GetComponent<engine::Rectangle>()->LocalScale({0.0f, 0.0f, 0.0f});
    root->SetActive(false);
}

} // namespace mivora::scenes
