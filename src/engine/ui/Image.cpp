/*
 * Turns an image's sprite and rectangle into textured quads, worked out afresh on each call to
 * Quads(). A sliced image whose sprite has borders becomes up to nine quads; every other case, a
 * missing sprite included, becomes one. Positions are in local units while uv is in fractions of
 * the sprite, so stretching the rectangle leaves the part of the sprite a quad shows unchanged.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Rectangle.h"

#include <algorithm>

namespace mivora::engine {

void Image::ShowPicture(std::shared_ptr<engine::Sprite> picture) {
    if (picture && !picture->Border().IsZero()) {
        // A null or borderless picture leaves type_ as it is; Quads() tests the border again, so a
        // leftover Sliced still gives one plain quad.
        type_ = Types::Sliced;
    }
    sprite_ = std::move(picture);
}

std::vector<Image::Quad> Image::Quads() const {
    return Quads(GetRectangle().LocalRect());
}

std::vector<Image::Quad> Image::Quads(const Rect& localRect) const {
    if (type_ == Types::Sliced && sprite_ && !sprite_->Border().IsZero()) {
        return SlicedQuads(localRect, *sprite_);
    }
    return SimpleQuads(localRect, sprite_.get(), preserveAspect_, GetRectangle().Pivot());
}

std::vector<Image::Quad> Image::SimpleQuads(const Rect& rect, const engine::Sprite* sprite,
                                            bool preserveAspect, Vector2 pivot) {
    Rect r = rect;
    if (preserveAspect && sprite && sprite->Width() > 0.0f && sprite->Height() > 0.0f && r.height > 0.0f) {
        // Shrinks the long side and keeps the pivot where it was, as a layout expects.
        float spriteRatio = sprite->Width() / sprite->Height();
        float rectRatio = r.width / r.height;
        if (rectRatio > spriteRatio) {
            // A 100x50 sprite (ratio 2) in a 300x100 rectangle (ratio 3) becomes 200 wide; with
            // pivot 0.5 the left edge moves in by 50.
            float width = r.height * spriteRatio;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        } else {
            float height = r.width / spriteRatio;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        }
    }
    return {{r, {0.0f, 0.0f, 1.0f, 1.0f}}};
}

std::vector<Image::Quad> Image::SlicedQuads(const Rect& rect, const engine::Sprite& sprite) {
    Sprite::Insets b = sprite.Border();
    float w = sprite.Width();
    float h = sprite.Height();
    // Borders larger than the rectangle shrink together, so the corners never overlap.
    float sx =
        b.left + b.right > rect.width && b.left + b.right > 0.0f ? rect.width / (b.left + b.right) : 1.0f;
    float sy =
        b.bottom + b.top > rect.height && b.bottom + b.top > 0.0f ? rect.height / (b.bottom + b.top) : 1.0f;
    // Borders of 30 and 10 in a width of 20 give sx = 0.5, so 15 and 5: the inner edges meet.
    float xs[4] = {rect.x, rect.x + b.left * sx, rect.XMax() - b.right * sx, rect.XMax()};
    float ys[4] = {rect.y, rect.y + b.bottom * sy, rect.YMax() - b.top * sy, rect.YMax()};
    // The cuts in the sprite use the full borders, even where sx or sy shrank them on screen.
    float us[4] = {0.0f, b.left / w, 1.0f - b.right / w, 1.0f};
    float vs[4] = {0.0f, b.bottom / h, 1.0f - b.top / h, 1.0f};
    std::vector<Quad> quads;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float qw = xs[col + 1] - xs[col];
            float qh = ys[row + 1] - ys[row];
            if (qw <= 0.0f || qh <= 0.0f) {
                continue;
            }
            quads.push_back({{xs[col], ys[row], qw, qh},
                             {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    }
    return quads;
}

} // namespace mivora::engine
