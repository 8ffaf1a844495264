#pragma once

#include "engine/sdl/CaptureWriter.h"

namespace mivora::engine::sdl {

// The desktop's captures: each frame encoded to PNG through SDL_image on the spot and renamed
// into place once complete.
class PngCaptureWriter : public CaptureWriter {
public:
    void Write(Frame& frame, std::shared_ptr<ScreenCapture::Request> request) override;
    bool WriteNow(Frame& frame, const std::string& file, std::string* error) override;
};

} // namespace mivora::engine::sdl
