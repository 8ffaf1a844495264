/*
 * Asks the browser's media query for the reduced-motion preference and passes later changes on to
 * the engine. Reduced queries afresh on each call and works before Attach; after Attach, a change
 * event comes back through the exported mivora_reduced_motion into Follow.
 */
#include "app/web/PageMotion.h"

#include "app/Application.h"
#include "engine/Engine.h"

#include <emscripten.h>

namespace mivora::app::web {

namespace {

Application* application = nullptr;

EM_JS(int, PrefersReducedMotion, (), {
    var query = typeof matchMedia == "function" ? matchMedia("(prefers-reduced-motion: reduce)") : null;
    return query && query.matches ? 1 : 0;
});

EM_JS(void, ListenToMotionPreference, (), {
    if (typeof matchMedia != "function") {
        return;
    }
    var query = matchMedia("(prefers-reduced-motion: reduce)");
    var changed = function(event) {
        _mivora_reduced_motion(event.matches ? 1 : 0);
    };
    if (query.addEventListener) {
        // Browsers without addEventListener on media queries offer the older addListener instead.
        query.addEventListener("change", changed);
    } else if (query.addListener) {
        query.addListener(changed);
    }
});

} // namespace

bool PageMotion::Reduced() {
    return PrefersReducedMotion() != 0;
}

void PageMotion::Attach(Application* app) {
    // Set before listening starts, since Follow drops a change while there is no application.
    application = app;
    ListenToMotionPreference();
}

void PageMotion::Follow(bool reduced) {
    if (application) {
        application->Engine().ReducedMotion(reduced);
    }
}

} // namespace mivora::app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void mivora_reduced_motion(int reduced) {
    mivora::app::web::PageMotion::Follow(reduced != 0);
}
}
