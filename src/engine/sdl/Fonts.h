#pragma once

#include "engine/ui/TextRenderer.h"

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace mivora::engine::sdl {

// Noto Sans CJK JP in regular and bold: one face per font file, set to the pixel size of each
// use (a face per size kept the font's tables once for every size in use). The font files are found in
// the folder given by SetFontDirectory or MIVORA_FONT_DIR, in the assets' Fonts folder, in its
// Title folder (the browser's first download carries only the characters the title can show;
// the whole font follows), in the system's Noto folder, or through fontconfig. Without a font, text still
// lays out (on estimated widths) but draws as nothing, and that is logged once.
class Fonts : public TextRenderer {
public:
    static constexpr int DefaultSize = 26;

    static Fonts& Shared();
    ~Fonts() override;

    static void SetFontDirectory(std::string directory);
    static void SetAssetsDirectory(std::string directory);

    // None when the font cannot be opened. The face is the weight's one face, set to
    // `pixelSize` until the next Get of that weight.
    TTF_Font* Get(bool bold, int pixelSize);
    bool Available(bool bold);
    // The file and face index in use, after the first Get.
    std::string FileOf(bool bold) const;
    // Closes both faces and looks for the files again, when a better one has arrived. Text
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

    struct Sized {
        TTF_Font* font = nullptr;
        int size = 0;
        bool tried = false;
    };
    Face faces_[2];
    Sized open_[2];
    bool reported_[2] = {false, false};
};

} // namespace mivora::engine::sdl
