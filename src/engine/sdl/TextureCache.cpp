#include "engine/sdl/TextureCache.h"

#include "engine/Sprite.h"

#include <SDL.h>

namespace mivora::engine::sdl {

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->Surface()) {
        return nullptr;
    }
    auto it = entries_.find(sprite->Id());
    if (it != entries_.end()) {
        return it->second.texture;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sprite->Surface());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    entries_[sprite->Id()] = {sprite, texture};
    return texture;
}

void TextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace mivora::engine::sdl
