#pragma once

#include <cstdint>
#include <map>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace mivora::engine {
class Sprite;
}

namespace mivora::engine::sdl {

// The textures one renderer made from sprites, kept while their sprite lives. A label's new
// picture is a new sprite, so its old texture goes at the next purge.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite);
    // Whether every pixel of the sprite's texture is fully opaque: drawn at full alpha, it needs
    // no blending and hides whatever lies under it. False for sprites without a texture.
    bool Opaque(const Sprite& sprite) const;
    // Frees the textures of sprites that are gone.
    void Purge();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    SDL_Renderer* renderer_;
    std::map<std::uint64_t, Entry> entries_;
};

} // namespace mivora::engine::sdl
