/*
 * Turns the browser's visibility, lifecycle, resize and orientation events into two reactions on
 * the attached application's host: hiding or showing it, and fitting it to the canvas. The html5.h
 * callbacks reach these directly, while the script listeners come back through the exported C
 * function at the end. Both reactions depend on the one application pointer and do nothing until
 * Attach has set it.
 */
#include "app/web/PageLifecycle.h"

#include "app/Application.h"
#include "engine/Log.h"
#include "engine/sdl/Host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

namespace mivora::app::web {

namespace {

// Borrowed: the listeners are never removed, so the application must outlive them.
Application* application = nullptr;

EM_JS(int, PageCanvasCssWidth, (),
      { return Math.max(1, Math.round(Module.canvas.getBoundingClientRect().width)); });
EM_JS(int, PageCanvasCssHeight, (),
      { return Math.max(1, Math.round(Module.canvas.getBoundingClientRect().height)); });
EM_JS(int, PageCanvasPixelWidth, (), { return Module.canvas.width; });
EM_JS(int, PageCanvasPixelHeight, (), { return Module.canvas.height; });
EM_JS(void, PagePersistNow, (), {
    if (Module.mivoraPersist) {
        Module.mivoraPersist(true);
    }
});

// html5.h knows visibilitychange but not the page lifecycle's pagehide/pageshow and
// freeze/resume: those listeners are added here and call back into the program.
EM_JS(void, ListenToPageLifecycle, (), {
    var hidden = function() {
        _mivora_page_hidden(1);
    };
    var shown = function() {
        // A page can be resumed or shown again while its tab is still in the background; it then
        // stays hidden here until visibilitychange reports it visible.
        if (document.visibilityState != "hidden") {
            _mivora_page_hidden(0);
        }
    };
    window.addEventListener("pagehide", hidden);
    window.addEventListener("pageshow", shown);
    document.addEventListener("freeze", hidden);
    document.addEventListener("resume", shown);
});

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    PageLifecycle::Hidden(event->hidden != 0);
    // False leaves the event unconsumed, so the browser's own handling goes on.
    return EM_FALSE;
}

EM_BOOL OnOrientationChange(int, const EmscriptenOrientationChangeEvent*, void*) {
    PageLifecycle::FollowCanvasSize();
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    PageLifecycle::FollowCanvasSize();
    return EM_FALSE;
}

} // namespace

void PageLifecycle::Attach(Application* app) {
    application = app;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnOrientationChange);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    ListenToPageLifecycle();
}

void PageLifecycle::Hidden(bool hidden) {
    if (!application) {
        return;
    }
    application->GetHost().Hidden(hidden);
    // Leaving a page can raise both visibilitychange and pagehide, so this may run twice in a row
    // with true and write the data twice.
    if (hidden) {
        PagePersistNow();
    }
}

void PageLifecycle::FollowCanvasSize() {
    if (!application) {
        return;
    }
    // SDL follows the page's own resize events too; this catches a rotation whose layout
    // settles without one. The canvas's pixels are its CSS size times the device's ratio.
    int cssWidth = PageCanvasCssWidth();
    int cssHeight = PageCanvasCssHeight();
    // Compares proportions by cross-multiplying, which avoids division. CSS 400x800 on 800x1600
    // pixels gives 640000 on both sides and returns; after a rotation to CSS 800x400 the products
    // are 1280000 and 320000, so the host is resized.
    if (cssWidth * PageCanvasPixelHeight() == cssHeight * PageCanvasPixelWidth()) {
        return;
    }
    std::string error;
    if (!application->GetHost().Resize(cssWidth, cssHeight, &error)) {
        engine::Log::Warning("The page's new size cannot be taken: " + error);
    }
}

} // namespace mivora::app::web

extern "C" {

// The listeners call this by its unmangled name, and as no C++ code calls it, the linker would
// drop it without the keepalive mark.
EMSCRIPTEN_KEEPALIVE void mivora_page_hidden(int hidden) {
    mivora::app::web::PageLifecycle::Hidden(hidden != 0);
}
}
