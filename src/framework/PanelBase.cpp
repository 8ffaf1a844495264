/*
 * Gives an interface panel its show and hide behaviour by handing its step lists to a
 * RectAnimator. Attaching makes sure the object has a rectangle and an alpha group, and the
 * animator is then built over those two. Each show or hide call starts its animation at once and
 * returns a stream that records the new status as its value passes through.
 */
#include "framework/PanelBase.h"

#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Rectangle.h"
#include "rx/Return.h"

namespace mivora::framework {

void PanelBase::OnAttach() {
    // A panel needs both to move and fade; the object gets them when the panel is added.
    engine::Entity& entity = GetEntity();
    if (!entity.GetComponent<engine::Rectangle>()) {
        entity.AddComponent<engine::Rectangle>();
    }
    if (!entity.GetComponent<engine::AlphaGroup>()) {
        entity.AddComponent<engine::AlphaGroup>();
    }
}

void PanelBase::Awake() {
    RectAnimator();
}

// Built on first use, so a panel told to show before its Awake still has an animator. The two
// component pointers are filled in the same step and are null until then.
framework::RectAnimator& PanelBase::RectAnimator() {
    if (!rectAnimator) {
        rectangle = GetEntity().GetComponent<engine::Rectangle>();
        alphaGroup = GetEntity().GetComponent<engine::AlphaGroup>();
        rectAnimator = std::make_unique<framework::RectAnimator>(rectangle, alphaGroup);
    }
    return *rectAnimator;
}

// The guard is there because an animation's end may come after the panel is gone, when there is no
// status left to set.
rx::CompletionStream PanelBase::WithStatus(rx::CompletionStream stream, PanelStatus status) {
    return stream.Tap(
        engine::IfAlive(this, [status](PanelBase& panel, const rx::Unit&) { panel.currentStatus = status; }));
}

rx::CompletionStream PanelBase::Prepare(std::any) {
    return rx::ReturnUnit();
}

rx::CompletionStream PanelBase::Show() {
    return WithStatus(RectAnimator().PlayRectAnimation(showParameters), PanelStatus::Showed);
}

rx::CompletionStream PanelBase::ShowImmediately() {
    return WithStatus(RectAnimator().PlayRectAnimationImmediately(showParameters), PanelStatus::Showed);
}

rx::CompletionStream PanelBase::Hide() {
    return WithStatus(RectAnimator().PlayRectAnimation(hideParameters), PanelStatus::Hid);
}

rx::CompletionStream PanelBase::HideImmediately() {
    return WithStatus(RectAnimator().PlayRectAnimationImmediately(hideParameters), PanelStatus::Hid);
}

} // namespace mivora::framework
