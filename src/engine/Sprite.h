#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mivora::engine {

// A picture loaded from a PNG, WebP or SVG resource (or made in code, as labels make theirs). Its size
// is in layout units; the pixels behind it may be finer. The border insets, in layout units,
// mark the edges that a sliced image keeps unstretched (the rounded corners of a button).
// The pixels are plain ARGB8888 words with straight alpha, row after row, so any renderer can
// make its textures from them the same way.
class Sprite {
public:
    struct Insets {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    };

    // `argb` holds pixelWidth × pixelHeight pixels. `unitsPerPixel` < 1 keeps pixels finer than
    // layout units.
    Sprite(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> argb, std::string path,
           float unitsPerPixel = 1.0f);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Decodes a picture file through the installed image decoder; none (and the reason in
    // `error`) when it cannot.
    static std::shared_ptr<Sprite> FromFile(const std::string& file, std::string path, std::string* error);
    // A sprite of one colour, for tests and plain shapes.
    static std::shared_ptr<Sprite> Solid(int width, int height, std::uint32_t argb, std::string path = {});

    // The resource path it was loaded from (without extension), or a name given in code.
    const std::string& Path() const { return path_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    Insets Border() const { return border_; }
    void Border(Insets border) { border_ = border; }
    // Row after row, PixelWidth() words each; empty for a picture of no pixels.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    // For pictures drawn in code before anything shows them: a renderer keeps what it made
    // from a sprite for as long as the sprite lives.
    std::vector<std::uint32_t>& Pixels() { return pixels_; }
    // Unique per sprite for the whole run; renderers key their textures by it.
    std::uint64_t Id() const { return id_; }

    // The file a decoded picture came from; empty for pictures made in code.
    const std::string& SourceFile() const { return sourceFile_; }
    // Lets go of the pixels once a renderer holds its own copy of them, so a picture is not
    // kept twice. Only a picture that can be read again from its file lets go; false otherwise.
    bool DropPixels();
    // Reads the pixels again from the file after DropPixels, for a renderer made anew; false
    // (and the sprite stays without pixels) when the file cannot be read as before.
    bool RestorePixels();

private:
    int pixelWidth_;
    int pixelHeight_;
    std::vector<std::uint32_t> pixels_;
    std::string path_;
    float width_;
    float height_;
    Insets border_{};
    std::uint64_t id_;
    std::string sourceFile_;
};

} // namespace mivora::engine
