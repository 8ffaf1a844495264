/*
 * Loads an image file through SDL_image, converts it to ARGB8888 whatever its own format, and
 * copies the pixels into a tightly packed vector that the new Sprite takes over. Both surfaces are
 * freed here.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace mivora::engine::sdl {

std::shared_ptr<Sprite> SdlImageDecoder::Load(const std::string& file, std::string path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) {
        SDL_FreeSurface(loaded);
    }
    if (!argb) {
        // SDL_image shares SDL's error text, so this also covers a failed conversion.
        if (error) {
            *error = IMG_GetError();
        }
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(argb->w) * 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                    static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::size_t>(y) * argb->pitch,
                    rowBytes);
    }
    int width = argb->w;
    int height = argb->h;
    SDL_FreeSurface(argb);
    return std::make_shared<Sprite>(width, height, std::move(pixels), std::move(path));
}

} // namespace mivora::engine::sdl
