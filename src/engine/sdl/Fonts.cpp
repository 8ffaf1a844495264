/*
 * Finds the regular and bold faces, keeps one open handle for each, and measures text with them. A
 * request goes through Get, which on first use has Locate pick a file and Open load it, and
 * afterwards just changes the handle's size. That size is shared: a handle fetched at 20 is
 * resized under its holder once the same weight is asked for at 32. Without a font, measuring
 * falls back to TextRenderer.
 */
#include "engine/sdl/Fonts.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/sdl/Process.h"
#include "engine/sdl/TextRasterizer.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mivora::engine::sdl {

namespace {

struct Directories {
    std::string fonts;
    std::string assets;
};

// Built on first use, so the folders can be set before the shared Fonts exists.
Directories& Dirs() {
    static Directories dirs;
    return dirs;
}

// Where Debian's fonts-noto-cjk puts the faces: looked at before asking fontconfig, whose answer
// costs a process of its own for each weight at every start.
constexpr const char* SystemFolder = "/usr/share/fonts/opentype/noto";

const char* FileName(bool bold) {
    return bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
}

std::string InFolder(const std::string& folder, bool bold) {
    if (folder.empty()) {
        return {};
    }
    std::string file = Files::Combine(folder, FileName(bold));
    return Files::Exists(file) ? file : std::string();
}

// Asks fontconfig for the Japanese face; only an answer that really is Noto Sans CJK counts,
// since fontconfig otherwise offers whatever font it has.
bool FromFontconfig(bool bold, std::string& file, long& index) {
    // The answer is two lines, path then face index: "/f/NotoSansCJK-Bold.ttc\n2\n" gives that
    // path and index 2.
    auto out = Process::Capture({"fc-match", "-f", "%{file}\n%{index}\n",
                                 bold ? "Noto Sans CJK JP:style=Bold" : "Noto Sans CJK JP:style=Regular"});
    if (!out) {
        return false;
    }
    auto newline = out->find('\n');
    std::string path = out->substr(0, newline);
    if (path.find("NotoSansCJK") == std::string::npos || !Files::Exists(path)) {
        return false;
    }
    file = path;
    index = newline == std::string::npos ? 0 : std::atol(out->c_str() + newline + 1);
    return true;
}

// The glyphs are read from the file as they are needed, a few bytes at a time. Read through the
// C library, each read is a call into the file system, which costs in the browser; a file this
// small is read into memory once instead. A whole system font stays on disk.
constexpr std::uintmax_t LargestFontInMemory = 8u << 20;

} // namespace

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() {
    if (!TTF_WasInit()) {
        TTF_Init();
    }
}

Fonts::~Fonts() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    Reopen();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

void Fonts::Reopen() {
    for (Sized& entry : open_) {
        if (entry.font) {
            TTF_CloseFont(entry.font);
        }
        entry = Sized{};
    }
    // Reset after the handles are closed, since a font opened from memory still reads the face's
    // bytes. Pointers that Get returned earlier are dangling from here on.
    faces_[0] = Face{};
    faces_[1] = Face{};
    reported_[0] = reported_[1] = false;
}

// Takes effect when a face is next searched for; one already located keeps its file until Reopen.
void Fonts::SetFontDirectory(std::string directory) {
    Dirs().fonts = std::move(directory);
}

void Fonts::SetAssetsDirectory(std::string directory) {
    Dirs().assets = std::move(directory);
}

Fonts::Face& Fonts::Locate(bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (face.searched) {
        return face;
    }
    // Set before looking, so a failed search, with its fontconfig process, is not repeated for
    // every text.
    face.searched = true;
    const char* env = std::getenv("MIVORA_FONT_DIR");
    std::string packaged = Dirs().assets.empty() ? std::string() : Files::Combine(Dirs().assets, "Fonts");
    // In order of priority: the first folder holding the file wins. Unset folders give empty
    // candidates, which are skipped.
    for (const std::string& candidate :
         {InFolder(Dirs().fonts, bold), InFolder(env ? env : "", bold), InFolder(packaged, bold),
          InFolder(packaged.empty() ? packaged : Files::Combine(packaged, "Title"), bold),
          InFolder(SystemFolder, bold)}) {
        if (!candidate.empty()) {
            face.file = candidate;
            face.index = 0;
            return face;
        }
    }
    // On failure the file stays empty, which Get reports as not found.
    FromFontconfig(bold, face.file, face.index);
    return face;
}

// Does not search: empty until Locate has found a file for this weight.
std::string Fonts::FileOf(bool bold) const {
    return faces_[bold ? 1 : 0].file;
}

bool Fonts::Available(bool bold) {
    return Get(bold, DefaultSize) != nullptr;
}

TTF_Font* Fonts::Get(bool bold, int pixelSize) {
    Sized& open = open_[bold ? 1 : 0];
    if (open.tried) {
        // If resizing fails, the font is returned at its old size, and the unchanged record makes
        // the next call try again.
        if (open.font && open.size != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) {
            open.size = pixelSize;
        }
        return open.font;
    }
    open.tried = true;
    Face& face = Locate(bold);
    TTF_Font* font = nullptr;
    if (!face.file.empty()) {
        font = Open(face, pixelSize);
    }
    if (!font && !reported_[bold ? 1 : 0]) {
        reported_[bold ? 1 : 0] = true;
        Log::Error(std::string("Font not available: Noto Sans CJK JP ") + (bold ? "Bold" : "Regular") + " (" +
                   (face.file.empty() ? std::string("not found; set MIVORA_FONT_DIR")
                                      : face.file + ": " + TTF_GetError()) +
                   "); text is not drawn");
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    open.font = font;
    open.size = pixelSize;
    return font;
}

TTF_Font* Fonts::Open(Face& face, int pixelSize) {
    if (!face.read) {
        // One attempt per face; if reading fails, the font is opened by path below.
        face.read = true;
        std::error_code error;
        std::uintmax_t size = std::filesystem::file_size(face.file, error);
        if (!error && size <= LargestFontInMemory) {
            if (auto bytes = Files::ReadAll(face.file)) {
                face.bytes = std::make_shared<const std::string>(std::move(*bytes));
            }
        }
    }
    if (!face.bytes) {
        return TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    }
    // SDL does not copy these bytes, so the face must hold them as long as the font is open.
    SDL_RWops* memory = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
    return memory ? TTF_OpenFontIndexRW(memory, 1, pixelSize, face.index) : nullptr;
}

float Fonts::Width(std::string_view utf8, const TextLayout::Style& style) {
    if (utf8.empty()) {
        return 0.0f;
    }
    TTF_Font* font = Get(style.bold, style.size);
    if (!font) {
        return TextRenderer::Width(utf8, style);
    }
    // A view need not end in a zero byte, which the C call relies on.
    std::string text(utf8);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

float Fonts::Ascent(const TextLayout::Style& style) {
    TTF_Font* font = Get(style.bold, style.size);
    return font ? static_cast<float>(TTF_FontAscent(font)) : TextRenderer::Ascent(style);
}

float Fonts::LineHeight(const TextLayout::Style& style) {
    TTF_Font* font = Get(style.bold, style.size);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : TextRenderer::LineHeight(style);
}

std::shared_ptr<Sprite> Fonts::Render(const TextLayout::Result& layout, float alignX, float unitsPerPixel) {
    return TextRasterizer::Render(layout, alignX, unitsPerPixel, *this);
}

} // namespace mivora::engine::sdl
