#include "framework/CanvasScaleAdjuster.h"

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace mivora::framework {

void CanvasScaleAdjuster::Awake() {
    engine::CanvasScaler* scaler = GetEntity().GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        engine::Log::Warning("CanvasScaleAdjuster: no canvas scaler on " + GetEntity().Path());
        return;
    }
    float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    scaler->MatchWidthOrHeight(resolution.x / resolution.y < screen ? 1.0f : 0.0f);
}

} // namespace mivora::framework
