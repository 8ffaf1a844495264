#pragma once

#include "engine/ui/TextLayout.h"

#include <memory>

namespace mivora::engine {
class Sprite;
}

namespace mivora::engine::sdl {

class Fonts;

// Draws laid-out text into a picture with straight (not premultiplied) alpha, each line
// placed by the horizontal alignment (0 left, 0.5 centre, 1 right) inside the text's width.
class TextRasterizer {
public:
    static std::shared_ptr<Sprite> Render(const TextLayout::Result& layout, float alignX, float unitsPerPixel,
                                          Fonts& fonts);
};

} // namespace mivora::engine::sdl
