#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <vector>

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

// Gives fully transparent pixels the colour of their visible neighbours. Filtering blends a
// pixel with its neighbours, and the black of "transparent black" would show as a dark fringe
// around every scaled or rotated shape.
void BleedEdges(SDL_Surface* surface) {
    if (!surface || SDL_MUSTLOCK(surface)) {
        return;
    }
    const int w = surface->w;
    const int h = surface->h;
    const int stride = surface->pitch / 4;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    std::vector<Uint32> source(pixels,
                               pixels + static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((source[static_cast<std::size_t>(y * stride + x)] >> 24) != 0) {
                continue;
            }
            Uint32 r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    Uint32 p = source[static_cast<std::size_t>(ny * stride + nx)];
                    Uint32 a = p >> 24;
                    r += ((p >> 16) & 0xff) * a;
                    g += ((p >> 8) & 0xff) * a;
                    b += (p & 0xff) * a;
                    weight += a;
                }
            }
            if (weight > 0) {
                pixels[y * stride + x] = ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
            }
        }
    }
}

} // namespace

Sprite::Sprite(SDL_Surface* surface, std::string path, float unitsPerPixel)
    : surface_(ToArgb(surface)), path_(std::move(path)),
      width_(surface_ ? static_cast<float>(surface_->w) * unitsPerPixel : 0.0f),
      height_(surface_ ? static_cast<float>(surface_->h) * unitsPerPixel : 0.0f), id_(NextId()) {
    BleedEdges(surface_);
}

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
