#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>

namespace mivora::engine {

namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Every sprite keeps one pixel format, so textures are made the same way on every renderer.
SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

Sprite::Sprite(SDL_Surface* surface, std::string path, float unitsPerPixel)
    : surface_(ToArgb(surface)), path_(std::move(path)),
      width_(surface_ ? static_cast<float>(surface_->w) * unitsPerPixel : 0.0f),
      height_(surface_ ? static_cast<float>(surface_->h) * unitsPerPixel : 0.0f), id_(NextId()) {}

Sprite::~Sprite() {
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

int Sprite::PixelWidth() const {
    return surface_ ? surface_->w : 0;
}

int Sprite::PixelHeight() const {
    return surface_ ? surface_->h : 0;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file, std::string path, std::string* error) {
    SDL_Surface* surface = ToArgb(IMG_Load(file.c_str()));
    if (!surface) {
        if (error) {
            *error = IMG_GetError();
        }
        return nullptr;
    }
    return std::make_shared<Sprite>(surface, std::move(path));
}

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, std::uint32_t argb, std::string path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, argb);
    return std::make_shared<Sprite>(surface, std::move(path));
}

} // namespace mivora::engine
