#pragma once

#include "base/Color.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace mivora::engine {

class Graphic;

// Clicks when a press that began on it is released on it while it is interactable, enabled
// and active in the hierarchy. A button that does not click still takes the taps that land on
// it, so nothing beneath it sees them. While pressed its graphic (the image or label on its
// own object) is drawn darker.
class Button : public Component {
public:
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }
    // Interactable, enabled, active in the hierarchy and not inside a non-interactable group.
    bool IsInteractable() const;

    Signal<>& OnClick() { return onClick_; }

    // The colour multiplied into the graphic while pressed, and while not interactable.
    mivora::Color PressedColor() const { return pressedColor_; }
    void PressedColor(mivora::Color value) { pressedColor_ = value; }
    mivora::Color DisabledColor() const { return disabledColor_; }
    void DisabledColor(mivora::Color value) { disabledColor_ = value; }
    // The tint to draw the button's graphic with right now.
    mivora::Color CurrentTint() const;

    bool IsPressed() const { return pressed_; }

    // Pointer hooks, called by the event system.
    void PointerDown();
    void PointerUp(bool releasedOnThis);

protected:
    void OnAttach() override;

private:
    Signal<> onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
    mivora::Color pressedColor_{0.82f, 0.82f, 0.82f, 1.0f};
    mivora::Color disabledColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace mivora::engine
