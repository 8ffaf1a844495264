#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace mivora::engine {

float CanvasScaler::ScaleFactorFor(Vector2 viewportPixels) const {
    if (viewportPixels.x <= 0.0f || viewportPixels.y <= 0.0f || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f) {
        return 1.0f;
    }
    // Blending the logarithms keeps a match of 0.5 fair to both axes: halving the width and
    // doubling the height cancel out.
    float logWidth = std::log2(viewportPixels.x / referenceResolution_.x);
    float logHeight = std::log2(viewportPixels.y / referenceResolution_.y);
    float blended = logWidth + (logHeight - logWidth) * match_;
    return std::exp2(blended);
}

} // namespace mivora::engine
