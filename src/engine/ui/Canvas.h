#pragma once

#include "base/Rect.h"
#include "base/Vector2.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Camera.h"

#include <vector>

namespace mivora::engine {

// The root of a user-interface tree. A root canvas covers its camera's viewport (the main
// camera's when none is set, the whole screen when there is no camera) in layout units given
// by its scaler. Root canvases draw in ascending sort order, then in scene order; within a
// canvas, in hierarchy order.
class Canvas : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SortOrder(int value) { sortOrder_ = value; }
    Camera* WorldCamera() const { return camera_.Get(); }
    void WorldCamera(Camera* camera);

    bool IsRootCanvas() const;
    // Screen pixels covered, origin at the top left.
    mivora::Rect PixelRect() const;
    // Screen pixels per layout unit.
    float ScaleFactor() const;
    // Size of the canvas in layout units.
    Vector2 Size() const;

    // Canvas units (origin bottom left, y up) to screen pixels (origin top left, y down).
    Vector2 CanvasToScreen(Vector2 point) const;
    Vector2 ScreenToCanvas(Vector2 point) const;

    // Every active root canvas of the loaded scenes, in draw order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

protected:
    void OnAttach() override;

private:
    int sortOrder_ = 0;
    Ref<Camera> camera_;
};

} // namespace mivora::engine
