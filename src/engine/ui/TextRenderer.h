#pragma once

#include "engine/ui/TextLayout.h"

#include <memory>
#include <string_view>

namespace mivora::engine {

class Sprite;

// Measures and draws the text of labels with the backend's fonts. Where nothing that can draw
// text is installed, this base stands in: it lays text out on estimated widths, so layouts
// still come out close to the real ones, and draws nothing, which it says once.
class TextRenderer : public TextLayout::Measurer {
public:
    // The estimates: a full-width glyph for each character beyond ASCII, half of one for ASCII.
    float Width(std::string_view utf8, const TextLayout::Style& style) override;
    float Ascent(const TextLayout::Style& style) override;
    float LineHeight(const TextLayout::Style& style) override;
    // The laid-out text as a picture with straight (not premultiplied) alpha, each line placed
    // by the horizontal alignment (0 left, 0.5 centre, 1 right) inside the text's width, with
    // one spare pixel on each side for glyphs that reach past their advance. None when there
    // is nothing to draw or nothing to draw it with.
    virtual std::shared_ptr<Sprite> Render(const TextLayout::Result& layout, float alignX,
                                           float unitsPerPixel);

    // The installed renderer, or the stand-in.
    static TextRenderer& Current();
    static void Install(TextRenderer* renderer);
    static void Uninstall(TextRenderer* renderer);
};

} // namespace mivora::engine
