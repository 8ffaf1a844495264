#pragma once

#include "engine/ScreenCapture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mivora::engine::sdl {

// Writes a captured frame to its file. The desktop's writer encodes the PNG on the frame (the
// default, which the desktop's media install); the browser build takes the picture from its
// canvas and lets the browser encode it off the main thread, so a capture never stalls the
// animation around it. The writer finishes the request when the file is in place, possibly
// frames later. The host holds no encoder of its own, so a build links only the one it uses.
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
    // A capture is coming (ScreenCapture::Prepare).
    virtual void Prepare() {}
    // Writes `file` before it returns; false and why when it cannot, or when this writer only
    // ever finishes later.
    virtual bool WriteNow(Frame& frame, const std::string& file, std::string* error);

    // The one installed, else the default; none when neither is set.
    static CaptureWriter* Current();
    // What is used while nothing else is installed; it stays for the rest of the run.
    static void InstallDefault(CaptureWriter* writer);
    static void Install(CaptureWriter* writer);
    static void Uninstall(CaptureWriter* writer);
};

} // namespace mivora::engine::sdl
