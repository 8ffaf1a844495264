#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Rectangle.h"

namespace mivora::engine {

// A bar that shows a value between its minimum and maximum: the fill rectangle's right anchor
// and the handle's anchors follow the value's fraction of the range.
class Slider : public Component {
public:
    float MinValue() const { return minValue_; }
    void MinValue(float value);
    float MaxValue() const { return maxValue_; }
    void MaxValue(float value);
    float Value() const { return value_; }
    // Clamped to the range.
    void Value(float value);
    float NormalizedValue() const;

    Rectangle* FillRect() const { return fillRect_.Get(); }
    void FillRect(Rectangle* rect);
    Rectangle* HandleRect() const { return handleRect_.Get(); }
    void HandleRect(Rectangle* rect);

protected:
    void OnAttach() override;

private:
    void Apply();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    Ref<Rectangle> fillRect_;
    Ref<Rectangle> handleRect_;
};

} // namespace mivora::engine
