#include "engine/ui/Button.h"

#include "engine/Entity.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Rectangle.h"

namespace mivora::engine {

void Button::OnAttach() {
    if (!GetEntity().GetComponent<Rectangle>()) {
        GetEntity().AddComponent<Rectangle>();
    }
}

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && AlphaGroup::HierarchyInteractable(GetEntity());
}

mivora::Color Button::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledColor_;
    }
    return pressed_ ? pressedColor_ : mivora::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void Button::PointerDown() {
    pressed_ = IsInteractable();
}

void Button::PointerUp(bool releasedOnThis) {
    bool wasPressed = pressed_;
    pressed_ = false;
    // The state is checked again at release: a button disabled or hidden while held must not click.
    if (wasPressed && releasedOnThis && IsInteractable()) {
        onClick_.Emit();
    }
}

} // namespace mivora::engine
