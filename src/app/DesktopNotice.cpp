/*
 * Shows one line of text on a panel in the persistent scene and hides it again after a delay. The
 * panel is built on the first Show, and again if the entity has died since, so nothing is created
 * until a notice is needed. Show and Hide only switch the panel's active state, and Text reads
 * that same state.
 */
#include "app/DesktopNotice.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "rx/FrameScheduler.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace mivora::app {

using scenes::Palette;
using scenes::UiBuilder;

DesktopNotice::DesktopNotice(engine::Engine& engine) : engine_(engine) {}

DesktopNotice::~DesktopNotice() {
    // The pending callback captures this, so it must not outlive the notice.
    hideTimer_.Dispose();
}

void DesktopNotice::Build() {
    engine::Entity* canvas =
        UiBuilder::Canvas(engine_.Scenes().PersistentScene(), ObjectName, CanvasSortOrder);
    // In the middle, where every screen has a picture or text but no button or name.
    engine::Entity* panel = UiBuilder::Node(canvas, "NoticePanel", {0.5f, 0.5f}, {520.0f, 112.0f});
    UiBuilder::AddColor(panel, Palette::Navy.WithAlpha(0.92f))->RaycastTarget(false);
    engine::Entity* text = UiBuilder::Fill(panel, "NoticeText");
    text->GetComponent<engine::Rectangle>()->SizeDelta({-40.0f, -16.0f});
    engine::Label* label = UiBuilder::AddLabel(text, "", Palette::BodySize, Palette::White,
                                               engine::Label::Alignments::MiddleCenter, true);
    label->RaycastTarget(false);
    panel_ = engine::Ref<engine::Entity>(panel);
    label_ = engine::Ref<engine::Label>(label);
}

void DesktopNotice::Show(const std::string& text) {
    if (!panel_.Alive()) {
        Build();
    }
    label_.Get()->Text(text);
    panel_.Get()->SetActive(true);
    // Cancelling the earlier timer gives the new text its full time: notices at 0 s and 2 s leave
    // the panel up until 4.5 s, where the old timer would have hidden it at 2.5 s.
    hideTimer_.Dispose();
    hideTimer_ = rx::FrameScheduler::Current().Schedule(ShowSeconds, [this] { Hide(); });
}

void DesktopNotice::Hide() {
    if (engine::Entity* panel = panel_.Get()) {
        panel->SetActive(false);
    }
}

std::string DesktopNotice::Text() const {
    engine::Entity* panel = panel_.Get();
    engine::Label* label = label_.Get();
    return panel && panel->ActiveInHierarchy() && label ? label->Text() : std::string();
}

} // namespace mivora::app
