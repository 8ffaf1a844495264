#pragma once

#include "base/Vector2.h"
#include "engine/Component.h"

namespace mivora::framework {

// Makes the canvas scaler on its object follow the height on screens wider than the reference
// ratio and the width otherwise: when created, and again whenever the screen changes shape.
class CanvasScaleAdjuster : public engine::Component {
public:
    CanvasScaleAdjuster() = default;
    // For objects made outside a scene build, whose components wake as soon as they are added.
    explicit CanvasScaleAdjuster(Vector2 reference) : resolution(reference) {}

    // Reference width x and height y; set by the layout before the component wakes.
    Vector2 resolution{1136.0f, 640.0f};

protected:
    void Awake() override;

private:
    void Adjust();
};

} // namespace mivora::framework
