/*
 * Keeps a value within its bounds and mirrors it in the anchors of two optional rectangles.
 * Changes to the value, a bound or a rectangle all end in Apply(), so the picture follows at once.
 */
#include "engine/ui/Slider.h"

#include "engine/Entity.h"
#include "engine/ui/Rectangle.h"

#include <algorithm>

namespace mivora::engine {

void Slider::OnAttach() {
    if (!GetEntity().GetComponent<Rectangle>()) {
        GetEntity().AddComponent<Rectangle>();
    }
}

void Slider::MinValue(float value) {
    minValue_ = value;
    // Setting the value again clamps it to the new bound and moves the rectangles.
    Value(value_);
}

void Slider::MaxValue(float value) {
    maxValue_ = value;
    Value(value_);
}

void Slider::Value(float value) {
    // std::clamp needs its bounds in order, while the minimum may exceed the maximum.
    float low = std::min(minValue_, maxValue_);
    float high = std::max(minValue_, maxValue_);
    value_ = std::clamp(value, low, high);
    Apply();
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. A reversed range works too: from 10 to 0, a value of 4 gives -6 /
    // -10 = 0.6.
    if (maxValue_ == minValue_) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::FillRect(Rectangle* rect) {
    fillRect_ = Ref<Rectangle>(rect);
    Apply();
}

void Slider::HandleRect(Rectangle* rect) {
    handleRect_ = Ref<Rectangle>(rect);
    Apply();
}

void Slider::Apply() {
    float t = NormalizedValue();
    if (Rectangle* fill = fillRect_.Get()) {
        // Only the horizontal anchors move; the vertical ones stay as the layout set them.
        fill->AnchorMin({0.0f, fill->AnchorMin().y});
        fill->AnchorMax({t, fill->AnchorMax().y});
    }
    if (Rectangle* handle = handleRect_.Get()) {
        handle->AnchorMin({t, handle->AnchorMin().y});
        handle->AnchorMax({t, handle->AnchorMax().y});
    }
}

} // namespace mivora::engine
