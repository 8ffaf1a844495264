/*
 * Hands each capture request to the page under a fresh number and holds it in a map until the page
 * reports that number back through mivora_capture_written. Written then takes the request out,
 * logs a failure and finishes it with the result.
 */
#include "platform/web/BrowserCaptureWriter.h"

#include "engine/Log.h"

#include <emscripten.h>

namespace mivora::platform::web {

namespace {

// The page takes the picture from the canvas at once (the frame is on it now), then scales and
// encodes it on its own time.
EM_JS(void, CaptureInPage, (const char* path, int id),
      { Module.mivoraCaptureCanvas(UTF8ToString(path), id); });

EM_JS(void, PrepareInPage, (), { Module.mivoraPrepareCapture(); });

int NextId() {
    static int id = 0;
    return ++id;
}

} // namespace

std::map<int, std::shared_ptr<engine::ScreenCapture::Request>>& BrowserCaptureWriter::Pending() {
    static std::map<int, std::shared_ptr<engine::ScreenCapture::Request>> pending;
    return pending;
}

void BrowserCaptureWriter::Write(Frame&, std::shared_ptr<engine::ScreenCapture::Request> request) {
    int id = NextId();
    // Stored before the page is called, so that a report finds its request however soon it comes.
    Pending()[id] = request;
    CaptureInPage(request->File().c_str(), id);
}

void BrowserCaptureWriter::Prepare() {
    PrepareInPage();
}

void BrowserCaptureWriter::Written(int id, bool succeeded) {
    auto found = Pending().find(id);
    if (found == Pending().end()) {
        return;
    }
    // This copy keeps the request alive past the erase; a second report for the same id finds
    // nothing and is ignored.
    auto request = found->second;
    Pending().erase(found);
    if (!succeeded) {
        engine::Log::Error("Screen capture failed: " + request->File() + ": the browser could not encode it");
    }
    request->Finish(succeeded);
}

} // namespace mivora::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void mivora_capture_written(int id, int succeeded) {
    mivora::platform::web::BrowserCaptureWriter::Written(id, succeeded != 0);
}
}
