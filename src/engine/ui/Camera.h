#pragma once

#include "base/Color.h"
#include "base/Rect.h"
#include "engine/Component.h"

namespace mivora::engine {

// Where on the screen a scene is drawn: a normalised viewport (fractions of the screen, origin
// at the bottom left). Outside every viewport the screen stays black.
class Camera : public Component {
public:
    mivora::Rect ViewportRect() const { return rect_; }
    void ViewportRect(mivora::Rect value) { rect_ = value; }
    mivora::Color BackgroundColor() const { return background_; }
    void BackgroundColor(mivora::Color value) { background_ = value; }
    // Cameras draw in ascending depth, then in scene order.
    int Depth() const { return depth_; }
    void Depth(int value) { depth_ = value; }

    // The viewport in screen pixels, origin at the top left (as the screen is addressed).
    mivora::Rect PixelRect(int screenWidth, int screenHeight) const;
    mivora::Rect PixelRect() const;

    // The first active camera in scene order, or none.
    static Camera* Main();

private:
    mivora::Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    mivora::Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    int depth_ = 0;
};

} // namespace mivora::engine
