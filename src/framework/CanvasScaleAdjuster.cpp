#include "framework/CanvasScaleAdjuster.h"

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace mivora::framework {

void CanvasScaleAdjuster::Awake() {
    Adjust();
    // The same rule for every later shape of the screen (a resized window, a rotated phone).
    auto connection = engine::Screen::SizeChanged().Connect([this] { Adjust(); });
    AddDisposer([connection] { engine::Screen::SizeChanged().Disconnect(connection); });
}

void CanvasScaleAdjuster::Adjust() {
    engine::CanvasScaler* scaler = GetEntity().GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        engine::Log::Warning("CanvasScaleAdjuster: no canvas scaler on " + GetEntity().Path());
        return;
    }
    float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    scaler->MatchWidthOrHeight(resolution.x / resolution.y < screen ? 1.0f : 0.0f);
}

} // namespace mivora::framework
