#include "platform/web/BrowserCaptureWriter.h"

#include "engine/Log.h"

#include <emscripten.h>

#include <cstdint>

namespace mivora::platform::web {

namespace {

// The page copies the pixels before this returns, so they may go right after.
EM_JS(void, EncodeInPage,
      (const std::uint8_t* pixels, int bytes, int width, int height, const char* path, int id), {
          Module.mivoraEncodeCapture(HEAPU8.subarray(pixels, pixels + bytes), width, height,
                                     UTF8ToString(path), id);
      });

int NextId() {
    static int id = 0;
    return ++id;
}

} // namespace

std::map<int, std::shared_ptr<engine::ScreenCapture::Request>>& BrowserCaptureWriter::Pending() {
    static std::map<int, std::shared_ptr<engine::ScreenCapture::Request>> pending;
    return pending;
}

void BrowserCaptureWriter::Write(Pixels pixels, std::shared_ptr<engine::ScreenCapture::Request> request) {
    int id = NextId();
    Pending()[id] = request;
    EncodeInPage(pixels.rgba.data(), static_cast<int>(pixels.rgba.size()), pixels.width, pixels.height,
                 request->File().c_str(), id);
}

void BrowserCaptureWriter::Written(int id, bool succeeded) {
    auto found = Pending().find(id);
    if (found == Pending().end()) {
        return;
    }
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
