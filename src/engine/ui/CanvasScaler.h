#pragma once

#include "base/Vector2.h"
#include "engine/Component.h"

namespace mivora::engine {

// Scales a canvas from a reference resolution to the screen: match 0 follows the width, 1 the
// height, and values between blend the two on a logarithmic scale.
class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void ReferenceResolution(Vector2 value) { referenceResolution_ = value; }
    float MatchWidthOrHeight() const { return match_; }
    void MatchWidthOrHeight(float value) { match_ = value; }

    // Screen pixels per layout unit for a viewport of this size in pixels.
    float ScaleFactorFor(Vector2 viewportPixels) const;

private:
    Vector2 referenceResolution_{640.0f, 1136.0f};
    float match_ = 0.0f;
};

} // namespace mivora::engine
