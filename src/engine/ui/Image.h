#pragma once

#include "base/Rect.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace mivora::engine {

// Draws a sprite tinted by its colour, or a plain rectangle of its colour when it has none.
class Image : public Graphic {
public:
    enum class Types : int { Simple = 0, Sliced = 1 };

    // One textured quad: a rectangle in the image's local space and the part of the sprite it
    // shows, as fractions of the sprite (u right, v up).
    struct Quad {
        Rect rect;
        Rect uv;
    };

    std::shared_ptr<engine::Sprite> Sprite() const { return sprite_; }
    void Sprite(std::shared_ptr<engine::Sprite> value) { sprite_ = std::move(value); }
    // A packaged picture as the layouts show it: sliced when it has borders, plain otherwise.
    void ShowPicture(std::shared_ptr<engine::Sprite> picture);
    Types Type() const { return type_; }
    void Type(Types value) { type_ = value; }
    // Simple images only: fit the sprite inside the rectangle without distorting it.
    bool PreserveAspect() const { return preserveAspect_; }
    void PreserveAspect(bool value) { preserveAspect_ = value; }

    // The quads to draw, in local space. Sliced images keep the sprite's border insets at
    // their size (shrunk evenly when the rectangle is smaller than the two borders).
    std::vector<Quad> Quads() const;
    std::vector<Quad> Quads(const Rect& localRect) const;
    static std::vector<Quad> SimpleQuads(const Rect& rect, const engine::Sprite* sprite, bool preserveAspect,
                                         Vector2 pivot);
    static std::vector<Quad> SlicedQuads(const Rect& rect, const engine::Sprite& sprite);

private:
    std::shared_ptr<engine::Sprite> sprite_;
    Types type_ = Types::Simple;
    bool preserveAspect_ = false;
};

} // namespace mivora::engine
