/*
 * Lays out the question screen in code: a progress bar, the question frame, three alternative sets
 * of answer buttons and a message window that starts hidden. Build makes the canvas and
 * background, then BuildDiagnosis creates the playing parts and ties them to one QuestionService,
 * and BuildMessageWindow adds the dialog. Both results go to the QuestionScene component, which
 * gets its parts as pointers instead of looking them up by name. Parts are built before whatever
 * refers to them: the progress bar before the question panel, the answer buttons before their
 * controller's list, and everything before the scene controller.
 */
#include "scenes/QuestionSceneLayout.h"

#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Semantics.h"
#include "engine/ui/Slider.h"
#include "framework/AnimationParameters.h"
#include "masterdata/Constant.h"
#include "masterdata/ResourceLoader.h"
#include "question/AnswerController.h"
#include "question/AnswerPanel.h"
#include "question/ProgressBar.h"
#include "question/ProgressHandle.h"
#include "question/QuestionPanel.h"
#include "question/QuestionScene.h"
#include "question/QuestionService.h"
#include "scenes/ObjectNames.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "windows/MessageWindow.h"

#include <string>
#include <vector>

namespace mivora::scenes {

using engine::Entity;
using framework::AnimationParameters;
using question::AnswerController;
using Join = AnimationParameters::JoinTypes;
using Ease = tween::EaseType;

namespace {

// Anchor points as fractions of the parent, with y = 1 at its top edge. A node's own reference
// point follows its anchor, so an offset from Top places the node's top edge, not its centre.
constexpr Vector2 Top{0.5f, 1.0f};
constexpr Vector2 Middle{0.5f, 0.5f};
constexpr const char* AnswerFramePath = "Images/Common/answer_frame";

// Heights measured from the top edge of the canvas; the answers sit in the middle of what is
// left between the question frame and the banner strip.
constexpr float ProgressCentreFromTop = 72.0f;
constexpr float FrameTopFromTop = 136.0f;
// The frame ends 136 + 230 = 366 below the canvas top. The tallest answer set, the column, begins
// at 486 on a canvas 1136 high, so a higher frame eats into that gap.
constexpr float FrameHeight = 230.0f;
// This height and the next are offsets from the middle of the canvas, with up positive, unlike the
// distances from the top above. On a canvas 1136 high, -150 lies 568 + 150 = 718 below the top
// edge.
constexpr float AnswersCentreY = -150.0f;
constexpr float TwoCentreY = -70.0f;

// The two buttons side by side; each slides in from its own side and back out to it.
constexpr Vector2 TwoButtonSize{272.0f, 156.0f};
// Half a button (136) plus 8, which leaves a gap of 16 between the two and puts their outer edges
// at 280, exactly the side margins.
constexpr float TwoButtonX = 144.0f;
// The column: full width, one gap apart.
constexpr Vector2 FourButtonSize{560.0f, 104.0f};
constexpr float FourButtonStep = 120.0f;
// Centre of the first button, not of the column: -150 + 1.5 * 120 = 30. The four then stand at 30,
// -90, -210 and -330, which average to AnswersCentreY again.
constexpr float FourTopY = AnswersCentreY + 1.5f * FourButtonStep;
// The grid: four columns inside the side margins, three rows.
constexpr Vector2 GridButtonSize{124.0f, 112.0f};
constexpr float GridColumnStep = 148.0f;
constexpr float GridRowStep = 132.0f;

// Target position, delay, duration and easing differ from button to button; the rest is fixed
// here. Scale stays at one unless given, and only the grid's hide animation passes another.
AnimationParameters Move(Vector2 to, float delay, float duration, Ease ease, Vector3 scale = Vector3::One()) {
    return AnimationParameters(Join::Join, to, {}, scale, 1.0f, delay, duration, ease);
}

// An answer button: the frame, a bold label with room for two lines, and the panel.
question::AnswerPanel* AddAnswerButton(Entity* control, int index, Vector2 size, float sidePadding) {
    // The name is unique only within its control, since each set starts again at Answer0. Look a
    // button up by control and index, as in AnswerFour/Answer0.
    Entity* entity = UiBuilder::Node(control, ObjectNames::Answer(index), Middle, size);
    UiBuilder::AddImage(entity, AnswerFramePath);
    entity->AddComponent<engine::Button>();
    Entity* caption = UiBuilder::Fill(entity, "Text");
    auto* rect = caption->GetComponent<engine::Rectangle>();
    // Inside the frame's rounded face, a little above its shadowed lip.
    rect->SizeDelta({-2.0f * sidePadding, -30.0f});
    // The caption is 30 lower than the button, 15 at each end; moving it up by 3 turns that into
    // 12 above and 18 below.
    rect->AnchoredPosition({0.0f, 3.0f});
    engine::Label* label = UiBuilder::AddLabel(caption, "", Palette::AnswerSize, Palette::Navy,
                                               engine::Label::Alignments::MiddleCenter, true);
    // The caption covers most of the button, so it stays out of hit testing and the tap lands on
    // the button itself.
    label->RaycastTarget(false);
    label->LineSpacing(1.05f);
    auto* panel = entity->AddComponent<question::AnswerPanel>();
    panel->AnswerMessage(label);
    return panel;
}

// The control has no height of its own, so y is the line from which its buttons' offsets are
// measured. The buttons reach beyond it, and resizing it does not resize them.
AnswerController* AddControl(Entity* canvas, const char* name, AnswerController::AnswerTypes type, float y) {
    Entity* entity = UiBuilder::Node(canvas, name, Middle,
                                     {Palette::CanvasWidth - 2 * Palette::SideMargin, 0.0f}, {0.0f, y});
    auto* controller = entity->AddComponent<AnswerController>();
    controller->AnswerType(type);
    return controller;
}

AnswerController* BuildTwo(Entity* canvas) {
    AnswerController* controller =
        AddControl(canvas, ObjectNames::AnswerTwo, AnswerController::AnswerTypes::Two, TwoCentreY);
    std::vector<question::AnswerPanel*> panels;
    for (int i = 0; i < 2; ++i) {
        float side = i == 0 ? 1.0f : -1.0f;
        question::AnswerPanel* panel = AddAnswerButton(&controller->GetEntity(), i, TwoButtonSize, 22.0f);
        panel->SetShowParameters({Move({side * TwoButtonX, 0.0f}, 0.08f * i, 0.4f, Ease::OutBack)});
        // The same sign is used for showing and hiding, so a button leaves towards the side it
        // stands on. At 640 its inner edge is 640 - 136 = 504 from the middle, well past the
        // canvas edge at 320.
        panel->SetHideParameters({Move({side * 640.0f, 0.0f}, 0.0f, 0.25f, Ease::InQuad)});
        panels.push_back(panel);
    }
    controller->AnswerPanels(panels);
    return controller;
}

AnswerController* BuildFour(Entity* canvas) {
    AnswerController* controller =
        AddControl(canvas, ObjectNames::AnswerFour, AnswerController::AnswerTypes::Four, FourTopY);
    std::vector<question::AnswerPanel*> panels;
    for (int i = 0; i < 4; ++i) {
        // Offsets run down from the first button, because the control itself sits at FourTopY.
        // Hiding keeps this y, so each row leaves straight to the left, the last one starting 0.12
        // s after the first.
        float y = -FourButtonStep * i;
        question::AnswerPanel* panel = AddAnswerButton(&controller->GetEntity(), i, FourButtonSize, 24.0f);
        panel->SetShowParameters({Move({0.0f, y}, 0.07f * i, 0.4f, Ease::OutCubic)});
        panel->SetHideParameters({Move({-640.0f, y}, 0.04f * i, 0.25f, Ease::InQuad)});
        panels.push_back(panel);
    }
    controller->AnswerPanels(panels);
    return controller;
}

AnswerController* BuildTwelve(Entity* canvas) {
    AnswerController* controller =
        AddControl(canvas, ObjectNames::AnswerTwelve, AnswerController::AnswerTypes::Twelve, AnswersCentreY);
    std::vector<question::AnswerPanel*> panels;
    for (int i = 0; i < 12; ++i) {
        // Row by row from the top left. i / 4 is an integer division and gives rows 0 to 2: button
        // 6 has column 2 and row 1, so it lands at (0.5 * 148, 0) = (74, 0).
        Vector2 place{(i % 4 - 1.5f) * GridColumnStep, (1 - i / 4) * GridRowStep};
        question::AnswerPanel* panel = AddAnswerButton(&controller->GetEntity(), i, GridButtonSize, 8.0f);
        panel->SetShowParameters({Move(place, 0.025f * i, 0.35f, Ease::OutBack)});
        // The grid shrinks to nothing where it stands, all buttons at once, instead of sliding out
        // like the other two sets.
        panel->SetHideParameters({Move(place, 0.0f, 0.2f, Ease::InQuad, {0.0f, 0.0f, 0.0f})});
        panels.push_back(panel);
    }
    controller->AnswerPanels(panels);
    return controller;
}

question::ProgressBar* BuildProgressBar(Entity* canvas) {
    // The offset places the bar's top edge: -72 + 40 = -32, and half its height of 80 further down
    // its centre is 72 below the canvas top. The 40 has to follow if the height changes.
    Entity* bar = UiBuilder::Node(canvas, ObjectNames::ProgressBar, Top, {520.0f, 80.0f},
                                  {0.0f, -ProgressCentreFromTop + 40.0f});
    auto* progressBar = bar->AddComponent<question::ProgressBar>();

    // The track is 80 narrower than the bar, 40 at each end, so the knob, 80 wide, stays within
    // the bar even when centred on either end of the track.
    Entity* track = UiBuilder::Node(bar, "Track", Middle, {440.0f, 32.0f});
    UiBuilder::AddImage(track, "Images/Question/progress_track");
    auto* slider = track->AddComponent<engine::Slider>();
    // The track has no text of its own, so the spoken name is given here.
    engine::Semantics::Mark(*track, engine::Semantics::Roles::Auto, "進み具合");

    // Built by hand because it needs two different anchors: it spans the track's full height but
    // starts with no width at the left edge. The left pivot keeps that edge in place as it widens.
    Entity* fill = track->CreateChild("Fill");
    auto* fillRect = fill->AddComponent<engine::Rectangle>();
    fillRect->AnchorMin({0.0f, 0.0f});
    fillRect->AnchorMax({0.0f, 1.0f});
    fillRect->SizeDelta({0.0f, 0.0f});
    fillRect->Pivot({0.0f, 0.5f});
    UiBuilder::AddImage(fill, "Images/Question/progress_fill");

    Entity* knob = UiBuilder::Node(track, "Handle", Middle, {80.0f, 80.0f});
    UiBuilder::AddImage(knob, "Images/Question/progress_handle");
    auto* handle = knob->AddComponent<question::ProgressHandle>();
    Entity* picture = UiBuilder::Node(knob, "Catfood", Middle, {60.0f, 60.0f});
    engine::Image* catfood = picture->AddComponent<engine::Image>();
    // No sprite is set yet, so the picture starts fully transparent.
    catfood->Alpha(0.0f);
    catfood->RaycastTarget(false);
    catfood->PreserveAspect(true);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // The image files count from 1 but the list from 0: progress_stage_1 is at index 0 and
    // progress_stage_4 at index 3. Another stage needs both a file and a higher limit here.
    for (int stage = 1; stage <= 4; ++stage) {
        sprites.push_back(masterdata::ResourceLoader::Instance().LoadSprite(
            "Images/Question/progress_stage_" + std::to_string(stage)));
    }
    handle->CatfoodImage(catfood);
    handle->CatfoodSprites(std::move(sprites));

    // The slider receives both of its moving parts before its starting value, so that 0 is set
    // with fill and knob already attached.
    slider->FillRect(fillRect);
    slider->HandleRect(knob->GetComponent<engine::Rectangle>());
    slider->Value(0.0f);
    progressBar->ProgressSlider(slider);
    progressBar->ProgressHandle(handle);
    return progressBar;
}

question::QuestionPanel* BuildQuestionPanel(Entity* canvas, question::ProgressBar* progressBar) {
    Entity* frame = UiBuilder::Node(canvas, ObjectNames::QuestionPanel, Top,
                                    {Palette::CanvasWidth - 2 * Palette::SideMargin, FrameHeight},
                                    {0.0f, -FrameTopFromTop});
    UiBuilder::AddImage(frame, masterdata::Constant::ImagePaths::QuestionFramePath);
    // A tap on the frame only finishes the typing: nothing a reader, who hears the whole question
    // once it stands, needs to press.
    frame->AddComponent<engine::Button>()->PressedColor({1.0f, 1.0f, 1.0f, 1.0f});
    engine::Semantics::Mark(*frame, engine::Semantics::Roles::None);
    // Room for three lines, centred on the frame's face. Typing grows the text from the top-left
    // corner, so lines never jump while they appear.
    Entity* text = UiBuilder::Node(frame, "Message", Middle, {480.0f, 132.0f}, {0.0f, 6.0f});
    engine::Label* label = UiBuilder::AddLabel(text, "", Palette::QuestionSize, Palette::Navy,
                                               engine::Label::Alignments::UpperLeft, false);
    label->RaycastTarget(false);
    label->LineSpacing(1.2f);
    engine::Semantics::Mark(*text, engine::Semantics::Roles::Auto).Live(true);
    auto* panel = frame->AddComponent<question::QuestionPanel>();
    panel->QuestionMessage(label);
    panel->ProgressBar(progressBar);
    return panel;
}

} // namespace

// All three answer sets are built up front and left active here; the service holds one controller
// for each number of answers. Each setter must get the matching set, as AnswerController4 takes
// the one typed Four.
question::QuestionService* QuestionSceneLayout::BuildDiagnosis(Entity* canvas) {
    question::ProgressBar* progressBar = BuildProgressBar(canvas);
    question::QuestionPanel* panel = BuildQuestionPanel(canvas, progressBar);
    AnswerController* two = BuildTwo(canvas);
    AnswerController* four = BuildFour(canvas);
    AnswerController* twelve = BuildTwelve(canvas);
    auto* service = canvas->CreateChild("QuestionService")->AddComponent<question::QuestionService>();
    service->QuestionPanel(panel);
    service->AnswerController2(two);
    service->AnswerController4(four);
    service->AnswerController12(twelve);
    return service;
}

windows::MessageWindow* QuestionSceneLayout::BuildMessageWindow(Entity* canvas) {
    // Under the question frame and above the banner, so it covers neither.
    Entity* entity =
        UiBuilder::Node(canvas, ObjectNames::MessageWindow, Middle, {560.0f, 420.0f}, {0.0f, -44.0f});
    UiBuilder::AddImage(entity, masterdata::Constant::ImagePaths::PopFramePath);
    engine::Semantics::Mark(*entity, engine::Semantics::Roles::Dialog);
    auto* window = entity->AddComponent<windows::MessageWindow>();

    Entity* text = UiBuilder::Node(entity, "Message", Top, {460.0f, 236.0f}, {0.0f, -46.0f});
    engine::Label* label = UiBuilder::AddLabel(text, "", Palette::AnswerSize, Palette::Navy,
                                               engine::Label::Alignments::MiddleCenter);
    label->LineSpacing(1.25f);
    label->RaycastTarget(false);
    window->MessageLabel(label);

    Entity* close =
        UiBuilder::Node(entity, ObjectNames::CloseButton, {0.5f, 0.0f}, {260.0f, 104.0f}, {0.0f, 44.0f});
    window->CloseButton(UiBuilder::AddButton(close, masterdata::Constant::ImagePaths::ButtonPath, "とじる",
                                             Palette::AnswerSize, Palette::White));
    // Hidden until asked for, even before the scene's controller puts it away.
    entity->GetComponent<engine::Rectangle>()->LocalScale({0.0f, 0.0f, 0.0f});
    entity->SetActive(false);
    return window;
}

void QuestionSceneLayout::Build(engine::Scene scene) {
    Entity* canvas = UiBuilder::Canvas(scene, CanvasName, 0);
    UiBuilder::AddImage(UiBuilder::Fill(canvas, "Background"),
                        masterdata::Constant::ImagePaths::BackgroudPath);
    question::QuestionService* service = BuildDiagnosis(canvas);
    windows::MessageWindow* window = BuildMessageWindow(canvas);
    // The controller lives on its own root object, outside the canvas. Its service and window are
    // set only after AddComponent returns, so nothing it runs while being added can rely on them.
    auto* controller = scene.CreateRoot("QuestionScene")->AddComponent<question::QuestionScene>();
    controller->Service(service);
    controller->MessageWindow(window);
}

} // namespace mivora::scenes
