#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace mivora::engine {

// A picture loaded from a PNG or SVG resource (or made in code, as labels make theirs). Its size
// is in layout units; the pixels behind it may be finer. The border insets, in layout units,
// mark the edges that a sliced image keeps unstretched (the rounded corners of a button).
class Sprite {
public:
    struct Insets {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    };

    // Takes ownership of the surface. `unitsPerPixel` < 1 keeps pixels finer than layout units.
    Sprite(SDL_Surface* surface, std::string path, float unitsPerPixel = 1.0f);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Decodes a PNG or SVG file; none (and the reason in `error`) when it cannot.
    static std::shared_ptr<Sprite> FromFile(const std::string& file, std::string path, std::string* error);
    // A sprite of one colour, for tests and plain shapes.
    static std::shared_ptr<Sprite> Solid(int width, int height, std::uint32_t argb, std::string path = {});

    // The resource path it was loaded from (without extension), or a name given in code.
    const std::string& Path() const { return path_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    int PixelWidth() const;
    int PixelHeight() const;
    Insets Border() const { return border_; }
    void Border(Insets border) { border_ = border; }
    SDL_Surface* Surface() const { return surface_; }
    // Unique per sprite for the whole run; renderers key their textures by it.
    std::uint64_t Id() const { return id_; }

private:
    SDL_Surface* surface_;
    std::string path_;
    float width_;
    float height_;
    Insets border_{};
    std::uint64_t id_;
};

} // namespace mivora::engine
