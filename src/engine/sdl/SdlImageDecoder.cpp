/*
 * Turns an image file into a sprite of ARGB8888 pixels, reading PNG files with PngCodec and
 * handing other names to SDL_image. Both branches move the pixel vector into the new sprite, and a
 * failure gives a null pointer.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include "engine/Sprite.h"
#include "engine/sdl/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace mivora::engine::sdl {

namespace {

// The match is case-sensitive, so "a.PNG" takes the SDL_image branch. The length test comes first
// because size() - 4 would wrap around on a shorter name.
bool IsPng(const std::string& file) {
    return file.size() >= 4 && file.compare(file.size() - 4, 4, ".png") == 0;
}

} // namespace

std::shared_ptr<Sprite> SdlImageDecoder::Load(const std::string& file, std::string path, std::string* error) {
    if (IsPng(file)) {
        PngCodec::Picture picture;
        if (!PngCodec::Read(file, picture, error)) {
            return nullptr;
        }
        return std::make_shared<Sprite>(picture.width, picture.height, std::move(picture.argb),
                                        std::move(path));
    }
    // Other formats (SVG) through SDL_image, converted once, straight into the sprite's pixels.
    SDL_Surface* loaded = IMG_Load(file.c_str());
    std::vector<std::uint32_t> pixels;
    if (loaded) {
        pixels.resize(static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h));
        if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                              SDL_PIXELFORMAT_ARGB8888, pixels.data(), loaded->w * 4) != 0) {
            pixels.clear();
        }
    }
    // An empty vector stands for a failed conversion and also for an image with zero width or
    // height.
    if (!loaded || pixels.empty()) {
        if (error) {
            *error = loaded ? SDL_GetError() : IMG_GetError();
        }
        if (loaded) {
            SDL_FreeSurface(loaded);
        }
        return nullptr;
    }
    // The size must be read before the surface is freed.
    int width = loaded->w;
    int height = loaded->h;
    SDL_FreeSurface(loaded);
    return std::make_shared<Sprite>(width, height, std::move(pixels), std::move(path));
}

} // namespace mivora::engine::sdl
