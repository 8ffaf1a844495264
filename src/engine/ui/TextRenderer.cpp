/*
 * Supplies text metrics estimated from bytes and the style's pixel size, and hands out the
 * renderer in use. Current looks the installed one up on every call and otherwise returns a
 * function-local static, so callers get a usable reference either way.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/Installed.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace mivora::engine {

float TextRenderer::Width(std::string_view utf8, const TextLayout::Style& style) {
    float width = 0.0f;
    for (char c : utf8) {
        auto u = static_cast<unsigned char>(c);
        // A UTF-8 character counts once, at its lead byte; continuation bytes (10xxxxxx) add
        // nothing. One ASCII letter and one three-byte character give 0.5 + 1 = 1.5, or 39 pixels
        // at size 26.
        width += u < 0x80 ? 0.5f : (u & 0xc0) == 0xc0 ? 1.0f : 0.0f;
    }
    return width * static_cast<float>(style.size);
}

float TextRenderer::Ascent(const TextLayout::Style& style) {
    return static_cast<float>(style.size) * 1.16f;
}

float TextRenderer::LineHeight(const TextLayout::Style& style) {
    return static_cast<float>(style.size) * 1.45f;
}

std::shared_ptr<Sprite> TextRenderer::Render(const TextLayout::Result& layout, float alignX,
                                             float unitsPerPixel) {
    (void)alignX;
    (void)unitsPerPixel;
    static bool told = false;
    if (!told && !layout.lines.empty()) {
        told = true;
        Log::Warning("No text renderer: text is not drawn");
    }
    return nullptr;
}

TextRenderer& TextRenderer::Current() {
    static TextRenderer standIn;
    TextRenderer* installed = Installed<TextRenderer>::Get();
    return installed ? *installed : standIn;
}

void TextRenderer::Install(TextRenderer* renderer) {
    Installed<TextRenderer>::Install(renderer);
}

void TextRenderer::Uninstall(TextRenderer* renderer) {
    Installed<TextRenderer>::Uninstall(renderer);
}

} // namespace mivora::engine
