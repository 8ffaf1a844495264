/*
 * Places a canvas on the screen and lists the root canvases for drawing and hit-testing. Scale,
 * size and both point conversions derive from PixelRect on each call, with nothing cached, so they
 * follow a change of camera, viewport or window size at once. Attaching a canvas also gives its
 * object a Rectangle if it has none.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Rectangle.h"

#include <algorithm>

namespace mivora::engine {

void Canvas::OnAttach() {
    if (!GetEntity().GetComponent<Rectangle>()) {
        GetEntity().AddComponent<Rectangle>();
    }
}

void Canvas::WorldCamera(Camera* camera) {
    camera_ = Ref<Camera>(camera);
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, and a disabled canvas above still makes this one nested.
    for (const Entity* e = GetEntity().Parent(); e; e = e->Parent()) {
        if (e->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

mivora::Rect Canvas::PixelRect() const {
    if (Camera* camera = camera_.Get()) {
        return camera->PixelRect();
    }
    if (Camera* main = Camera::Main()) {
        return main->PixelRect();
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
    CanvasScaler* scaler = GetEntity().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(PixelRect().Size()) : 1.0f;
}

Vector2 Canvas::Size() const {
    return PixelRect().Size() / ScaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const {
    mivora::Rect pixels = PixelRect();
    float scale = ScaleFactor();
    // With a viewport of 1280x2272 at the origin and scale 2, the point (10, 20) lands at (20,
    // 2272 - 40) = (20, 2232).
    return {pixels.x + point.x * scale, pixels.y + pixels.height - point.y * scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 point) const {
    mivora::Rect pixels = PixelRect();
    float scale = ScaleFactor();
    return {(point.x - pixels.x) / scale, (pixels.y + pixels.height - point.y) / scale};
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    if (!Engine::HasCurrent()) {
        return out;
    }
    for (const Scene& scene : Engine::Current().Scenes().AllScenes()) {
        for (Entity* root : scene.RootObjects()) {
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
                    out.push_back(canvas);
                }
            }
        }
    }
    // The sort must be stable: canvases with equal sort order keep the scene order in which they
    // were collected.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return out;
}

} // namespace mivora::engine
