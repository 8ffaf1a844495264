#include "framework/CameraTrim.h"

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Camera.h"

namespace mivora::framework {

void CameraTrim::Awake() {
    Trim();
    // A window can be resized and a phone rotated at any time: trim again for every new shape.
    auto connection = engine::Screen::SizeChanged().Connect([this] { Trim(); });
    AddDisposer([connection] { engine::Screen::SizeChanged().Disconnect(connection); });
}

void CameraTrim::Trim() {
    engine::Camera* camera = GetEntity().GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("CameraTrim: no camera on " + GetEntity().Path());
        return;
    }
    // 32-bit floats throughout, in this order: the limits' edge cases are decided in the last bit.
    float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    float aspect = width / height;
    float wide = limitAspectRatioWide.x / limitAspectRatioWide.y;
    float tall = limitAspectRatioTall.x / limitAspectRatioTall.y;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    if (aspect > wide) {
        float w = (limitAspectRatioWide.x / width) * (height / limitAspectRatioWide.y);
        viewport = {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
    } else if (tall > aspect) {
        float h = (limitAspectRatioTall.y / height) * (width / limitAspectRatioTall.x);
        viewport = {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
    }
    camera->ViewportRect(viewport);
}

} // namespace mivora::framework
