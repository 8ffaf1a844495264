/*
 * Converts a camera's normalised viewport to screen pixels and finds the camera that canvases fall
 * back on.
 */
#include "engine/ui/Camera.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Screen.h"

namespace mivora::engine {

// The y axis flips here, so the top edge comes from y plus height: y 0 and height 0.25 on a 200
// pixel high screen give top 150 and height 50.
mivora::Rect Camera::PixelRect(int screenWidth, int screenHeight) const {
    float w = static_cast<float>(screenWidth);
    float h = static_cast<float>(screenHeight);
    return {rect_.x * w, (1.0f - rect_.y - rect_.height) * h, rect_.width * w, rect_.height * h};
}

mivora::Rect Camera::PixelRect() const {
    return PixelRect(Screen::Width(), Screen::Height());
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    // Depth plays no part in this choice.
    for (const Scene& scene : Engine::Current().Scenes().AllScenes()) {
        for (Entity* root : scene.RootObjects()) {
            for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
                if (camera->IsActiveAndEnabled()) {
                    return camera;
                }
            }
        }
    }
    return nullptr;
}

} // namespace mivora::engine
