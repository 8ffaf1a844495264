#include "app/web/PageZoom.h"

#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/sdl/Host.h"

#include <emscripten.h>

namespace mivora::app::web {

namespace {

Application* application = nullptr;

// Capturing on the window runs before SDL's own listeners on the canvas.
EM_JS(void, ListenToPageZoom, (), {
    var onCanvas = function(event) {
        return event.target == Module.canvas;
    };
    // SDL's listener cancels the touch; the app needs no cancel (nothing on the canvas scrolls,
    // and the touch's end is cancelled, so no mouse events follow), the pinch does.
    var keepPinch = function(event) {
        if (onCanvas(event)) {
            event.preventDefault = function(){};
            if (event.touches.length == 1) {
                _mivora_fingers_forget();
            }
        }
    };
    var letGo = function(event) {
        if (onCanvas(event)) {
            _mivora_pointer_cancel();
        }
    };
    window.addEventListener("touchstart", keepPinch, {capture : true, passive : true});
    window.addEventListener("touchcancel", letGo, {capture : true, passive : true});
});

} // namespace

void PageZoom::Attach(Application* app) {
    application = app;
    ListenToPageZoom();
}

void PageZoom::ForgetFingers() {
    if (application) {
        application->GetHost().Events().ForgetFingers();
    }
}

void PageZoom::Cancel() {
    if (application) {
        application->GetHost().Events().QueueCancel();
        application->Engine().RequestFrame();
    }
}

} // namespace mivora::app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void mivora_pointer_cancel() {
    mivora::app::web::PageZoom::Cancel();
}

EMSCRIPTEN_KEEPALIVE void mivora_fingers_forget() {
    mivora::app::web::PageZoom::ForgetFingers();
}
}
