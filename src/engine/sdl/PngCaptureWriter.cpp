/*
 * Turns a recorded frame into a PNG file before returning: the pixels are read back, wrapped in an
 * SDL surface without a copy, and passed to PngFile for the atomic write. Write adds the logging
 * around WriteNow and finishes the request on success and failure alike.
 */
#include "engine/sdl/PngCaptureWriter.h"

#include "engine/Log.h"
#include "engine/sdl/PngFile.h"

#include <SDL.h>

namespace mivora::engine::sdl {

void PngCaptureWriter::Write(Frame& frame, std::shared_ptr<ScreenCapture::Request> request) {
    std::string error;
    bool ok = WriteNow(frame, request->File(), &error);
    if (!ok) {
        Log::Error("Screen capture failed: " + request->File() + ": " + error);
    }
    request->Finish(ok);
}

bool PngCaptureWriter::WriteNow(Frame& frame, const std::string& file, std::string* error) {
    const Pixels* pixels = frame.ReadPixels(error);
    if (!pixels) {
        return false;
    }
    // ABGR8888 is red, green, blue, alpha in memory on the little-endian machines we run on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->rgba.data()), pixels->width,
                                           pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        if (error) {
            *error = std::string("cannot hold the picture: ") + SDL_GetError();
        }
        return false;
    }
    bool ok = PngFile::WriteAtomic(surface, file, error);
    // Frees the surface alone: it was created around borrowed pixels, which SDL leaves to their
    // owner.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace mivora::engine::sdl
