#pragma once

#include "engine/sdl/CaptureWriter.h"

#include <map>

namespace mivora::platform::web {

// Captures in the browser: the page copies the canvas, scaled to the size sharing needs, without
// reading the pixels back into the program, and lets the browser encode the PNG asynchronously,
// so the frame that asked goes on at once. The request is finished when the page reports the
// file in place.
class BrowserCaptureWriter : public engine::sdl::CaptureWriter {
public:
    void Write(Frame& frame, std::shared_ptr<engine::ScreenCapture::Request> request) override;
    // Starts the page's encoder and makes the buffer the frame is read into, so the frame of
    // the capture neither starts a worker nor leaves a frame's worth of garbage behind.
    void Prepare() override;

    // The page's report for capture `id`.
    static void Written(int id, bool succeeded);

private:
    static std::map<int, std::shared_ptr<engine::ScreenCapture::Request>>& Pending();
};

} // namespace mivora::platform::web
