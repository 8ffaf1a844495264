/*
 * Draws a text layout piece by piece into one ARGB buffer that starts out transparent, then wraps
 * the buffer in a Sprite. Render sizes the buffer and finds each line's left edge and baseline;
 * SDL_ttf renders the glyphs, and CompositeOver blends them in, clipped to the buffer. The result
 * is null when no piece could be drawn.
 */
#include "engine/sdl/TextRasterizer.h"

#include "engine/Sprite.h"
#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mivora::engine::sdl {

namespace {

// "Over" in straight alpha: glyphs of neighbouring pieces may overlap by a pixel, and a plain
// blit onto a transparent picture would darken their anti-aliased edges.
void CompositeOver(SDL_Surface* glyphs, std::vector<std::uint32_t>& target, int width, int height, int left,
                   int top) {
    for (int y = 0; y < glyphs->h; ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= height) {
            continue;
        }
        auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        std::uint32_t* dst = target.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(width);
        for (int x = 0; x < glyphs->w; ++x) {
            int tx = left + x;
            Uint32 s = src[x];
            Uint32 sa = s >> 24;
            if (tx < 0 || tx >= width || sa == 0) {
                continue;
            }
            Uint32 d = dst[tx];
            Uint32 da = d >> 24;
            // Two pixels of alpha 128 give 128 + 128 * 127 / 255 = 191. Since sa is not 0 here,
            // outA cannot be 0 in the division below.
            Uint32 outA = sa + da * (255 - sa) / 255;
            auto channel = [&](int shift) {
                Uint32 sc = (s >> shift) & 0xff;
                Uint32 dc = (d >> shift) & 0xff;
                // Dividing by outA returns the weighted sum to straight alpha: 255 over 0, both at
                // alpha 128, gives 32640 / 191 = 170.
                return ((sc * sa + dc * da * (255 - sa) / 255) / outA) << shift;
            };
            dst[tx] = (outA << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

} // namespace

std::shared_ptr<Sprite> TextRasterizer::Render(const TextLayout::Result& layout, float alignX,
                                               float unitsPerPixel, Fonts& fonts) {
    // A piece's font may be taller than the layout allowed for, so the picture grows downwards to
    // keep its descenders.
    float bottom = layout.height;
    for (const auto& line : layout.lines) {
        for (const auto& piece : line.pieces) {
            bottom = std::max(bottom, line.top + fonts.LineHeight(piece.style));
        }
    }
    // One spare column on each side catches glyphs that reach slightly past their advance. A
    // layout of no width therefore comes to exactly 2 and is rejected.
    int width = static_cast<int>(std::ceil(layout.width)) + 2;
    int height = static_cast<int>(std::ceil(bottom));
    if (width <= 2 || height <= 0) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    bool drewAny = false;
    for (const auto& line : layout.lines) {
        float lineLeft = std::round((layout.width - line.width) * alignX) + 1.0f;
        int baseline = static_cast<int>(std::round(line.top + line.ascent));
        for (const auto& piece : line.pieces) {
            TTF_Font* font = fonts.Get(piece.style.bold, piece.style.size);
            if (!font || piece.text.empty()) {
                continue;
            }
            SDL_Color color{static_cast<Uint8>(piece.style.rgb >> 16),
                            static_cast<Uint8>(piece.style.rgb >> 8), static_cast<Uint8>(piece.style.rgb),
                            255};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
            if (!glyphs) {
                continue;
            }
            // Subtracting each font's own ascent puts pieces of different sizes on the same
            // baseline.
            CompositeOver(glyphs, pixels, width, height, static_cast<int>(lineLeft + piece.x),
                          baseline - TTF_FontAscent(font));
            SDL_FreeSurface(glyphs);
            drewAny = true;
        }
    }
    if (!drewAny) {
        return nullptr;
    }
    return std::make_shared<Sprite>(width, height, std::move(pixels), "(text)", unitsPerPixel);
}

} // namespace mivora::engine::sdl
