#pragma once

#include "base/Vector2.h"
#include "engine/Component.h"

namespace mivora::framework {

// When created, makes the canvas scaler on its object follow the height on screens wider than
// the reference ratio and the width otherwise.
class CanvasScaleAdjuster : public engine::Component {
public:
    // Reference width x and height y; set by the layout before the component wakes.
    Vector2 resolution{1136.0f, 640.0f};

protected:
    void Awake() override;
};

} // namespace mivora::framework
