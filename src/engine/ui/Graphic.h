#pragma once

#include "base/Color.h"
#include "engine/Component.h"

namespace mivora::engine {

class Rectangle;

// Something drawn in a rectangle: an image or a label. A graphic that is a raycast target takes
// the taps that land on it (and hands them to the nearest button at or above it), so it also
// blocks whatever lies beneath, even when it is fully transparent.
class Graphic : public Component {
public:
    mivora::Color Color() const { return color_; }
    void Color(mivora::Color value) { color_ = value; }
    // Shorthands for the colour's alpha, which fades tween most often.
    float Alpha() const { return color_.a; }
    void Alpha(float value) { color_.a = value; }
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool value) { raycastTarget_ = value; }

    Rectangle& GetRectangle() const;

protected:
    void OnAttach() override;

private:
    mivora::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget_ = true;
};

} // namespace mivora::engine
