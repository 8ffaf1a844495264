#include "engine/sdl/TextureCache.h"

#include "engine/Sprite.h"

#include <SDL.h>

#include <algorithm>

namespace mivora::engine::sdl {

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) {
        return nullptr;
    }
    auto it = entries_.find(sprite->Id());
    if (it != entries_.end()) {
        return it->second.texture;
    }
    // A renderer made anew (a new offscreen size) finds the pictures it did not make: their
    // pixels went to the renderer before, and come from their files again.
    if (sprite->Pixels().empty() && !sprite->RestorePixels()) {
        return nullptr;
    }
    // The surface only lends SDL the sprite's pixels for the copy into the texture.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(sprite->Pixels().data()), sprite->PixelWidth(), sprite->PixelHeight(), 32,
        sprite->PixelWidth() * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    if (pixels) {
        SDL_FreeSurface(pixels);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    const auto& argb = sprite->Pixels();
    bool opaque = std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) == 0xff; });
    entries_[sprite->Id()] = {sprite, texture, opaque};
    if (texture) {
        // The texture holds the picture now: a decoded one is not kept a second time.
        sprite->DropPixels();
    }
    return texture;
}

bool TextureCache::Opaque(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && it->second.texture && it->second.opaque;
}

void TextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            // erase returns the next entry, which keeps the iteration valid.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace mivora::engine::sdl
