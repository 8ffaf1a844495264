#pragma once

#include "engine/ui/TextRenderer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace mivora::engine::sdl {

// Noto Sans CJK JP in regular and bold, opened once per pixel size. The font files are found in
// the folder given by SetFontDirectory or MIVORA_FONT_DIR, in the assets' Fonts folder, in its
// Title folder (the browser's first download carries only the characters the title can show;
// the whole font follows), or through fontconfig. Without a font, text still lays out (on estimated widths)
// but draws as nothing, and that is logged once.
class Fonts : public TextRenderer {
public:
    static constexpr int DefaultSize = 26;

    static Fonts& Shared();
    ~Fonts() override;

    static void SetFontDirectory(std::string directory);
    static void SetAssetsDirectory(std::string directory);

    // None when the font cannot be opened.
    TTF_Font* Get(bool bold, int pixelSize);
    bool Available(bool bold);
    // The file and face index in use, after the first Get.
    std::string FileOf(bool bold) const;
    // Closes every open size and looks for the files again, when a better one has arrived. Text
    // keeps its layout: the fonts share their glyphs' measures.
    void Reopen();

    float Width(std::string_view utf8, const TextLayout::Style& style) override;
    float Ascent(const TextLayout::Style& style) override;
    float LineHeight(const TextLayout::Style& style) override;
    std::shared_ptr<Sprite> Render(const TextLayout::Result& layout, float alignX,
                                   float unitsPerPixel) override;

private:
    Fonts();
    struct Face {
        std::string file;
        long index = 0;
        bool searched = false;
        // A small file's bytes, read once and shared by every size opened from it.
        std::shared_ptr<const std::string> bytes;
        bool read = false;
    };
    Face& Locate(bool bold);
    static TTF_Font* Open(Face& face, int pixelSize);

    Face faces_[2];
    std::map<std::pair<bool, int>, TTF_Font*> open_;
    bool reported_[2] = {false, false};
};

} // namespace mivora::engine::sdl
