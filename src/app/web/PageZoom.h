#pragma once

namespace mivora::app {
class Application;
}

namespace mivora::app::web {

// The page may be zoomed: two fingers pinch and pan it (the canvas's touch-action leaves one
// finger to the app, and no double tap zooms), one finger taps. SDL cancels every touch that
// starts on the canvas, which would keep the browser from zooming; here the browser keeps its
// pinch, and a touch the browser takes over (touchcancel) is let go without a click instead of
// being released where it was. A touch that starts alone on the screen tells the app that no
// other finger is down: a lift lost on the way (the browser's touch list does lose one now and
// then after a pinch) cannot leave the app waiting for it.
class PageZoom {
public:
    static void Attach(Application* application);
    static void Cancel();
    static void ForgetFingers();
};

} // namespace mivora::app::web
