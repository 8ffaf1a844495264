#pragma once

#include "engine/ScreenCapture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mivora::engine::sdl {

// Writes a captured frame somewhere other than through the PNG writer on the frame: the browser
// build hands the pixels to the browser, whose encoder works off the main thread, so a capture
// never stalls the animation around it. The writer finishes the request when the file is in
// place, possibly frames later. Without one installed the host writes the PNG itself.
class CaptureWriter {
public:
    // Top row first, four bytes a pixel in the order red, green, blue, alpha; fully opaque.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    virtual ~CaptureWriter() = default;
    virtual void Write(Pixels pixels, std::shared_ptr<ScreenCapture::Request> request) = 0;

    static CaptureWriter* Current();
    static void Install(CaptureWriter* writer);
    static void Uninstall(CaptureWriter* writer);
};

} // namespace mivora::engine::sdl
