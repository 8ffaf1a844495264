#pragma once

#include "base/Vector2.h"
#include "engine/Component.h"

namespace mivora::framework {

// Keeps the camera's picture within a range of aspect ratios, from its creation on and again
// whenever the screen changes shape: bars left and right on a screen wider than the wide limit,
// above and below on one narrower than the tall limit. Sits on an object that carries a camera.
class CameraTrim : public engine::Component {
public:
    // Width x over height y; set by the layout before the component wakes.
    Vector2 limitAspectRatioWide{1136.0f, 640.0f};
    Vector2 limitAspectRatioTall{1136.0f, 640.0f};

protected:
    void Awake() override;

private:
    void Trim();
};

} // namespace mivora::framework
