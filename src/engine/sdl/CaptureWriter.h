#pragma once

#include "engine/ScreenCapture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mivora::engine::sdl {

// Writes a captured frame somewhere other than through the PNG writer on the frame: the browser
// build takes the picture from its canvas and lets the browser encode it off the main thread,
// so a capture never stalls the animation around it. The writer finishes the request when the
// file is in place, possibly frames later. Without one installed the host writes the PNG itself.
class CaptureWriter {
public:
    // Top row first, four bytes a pixel in the order red, green, blue, alpha; fully opaque.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The frame just drawn, complete on the renderer's target. Reading its pixels back waits
    // for the graphics card, so a writer that can take the picture another way does not ask.
    class Frame {
    public:
        virtual ~Frame() = default;
        // The same pixels however often it is asked; nothing (and why) when they cannot be read.
        virtual const Pixels* ReadPixels(std::string* error) = 0;
    };

    virtual ~CaptureWriter() = default;
    virtual void Write(Frame& frame, std::shared_ptr<ScreenCapture::Request> request) = 0;

    static CaptureWriter* Current();
    static void Install(CaptureWriter* writer);
    static void Uninstall(CaptureWriter* writer);
};

} // namespace mivora::engine::sdl
