#include "engine/Sprite.h"

#include "engine/ImageDecoder.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>

namespace mivora::engine {

namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool Visible(std::uint32_t pixel) {
    return (pixel >> 24) != 0;
}

// 1 where the pixel or one of its left and right neighbours is visible.
std::vector<std::uint8_t> VisibleAcross(int w, int h, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> across(pixels.size(), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::uint8_t* out = across.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            if (Visible(row[x])) {
                out[x] = 1;
                if (x > 0) {
                    out[x - 1] = 1;
                }
                if (x + 1 < w) {
                    out[x + 1] = 1;
                }
            }
        }
    }
    return across;
}

// The alpha-weighted colour of the visible pixels around (x, y); the pixel as it is when none is.
std::uint32_t NeighbourColour(int w, int h, const std::vector<std::uint32_t>& pixels, int x, int y) {
    std::uint32_t r = 0, g = 0, b = 0, weight = 0;
    const int top = y > 0 ? y - 1 : 0;
    const int bottom = y + 1 < h ? y + 1 : h - 1;
    const int left = x > 0 ? x - 1 : 0;
    const int right = x + 1 < w ? x + 1 : w - 1;
    for (int ny = top; ny <= bottom; ++ny) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(ny) * static_cast<std::size_t>(w);
        for (int nx = left; nx <= right; ++nx) {
            std::uint32_t p = row[nx];
            std::uint32_t a = p >> 24;
            r += ((p >> 16) & 0xff) * a;
            g += ((p >> 8) & 0xff) * a;
            b += (p & 0xff) * a;
            weight += a;
        }
    }
    if (weight == 0) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)];
    }
    return ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
}

// Gives fully transparent pixels the colour of their visible neighbours. Filtering blends a
// pixel with its neighbours, and the black of "transparent black" would show as a dark fringe
// around every scaled or rotated shape. Only a pixel beside a visible one changes, so a mask of
// where anything visible is within reach finds those first and the wide clear areas cost a byte
// test each. The pixels change in place: a changed pixel stays clear, and clear pixels weigh
// nothing in a neighbour's colour.
void BleedEdges(int w, int h, std::vector<std::uint32_t>& pixels) {
    if (w <= 0 || h <= 0 || std::all_of(pixels.begin(), pixels.end(), Visible)) {
        return; // a photograph, a background: nothing to do
    }
    const std::vector<std::uint8_t> across = VisibleAcross(w, h, pixels);
    const std::size_t stride = static_cast<std::size_t>(w);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* here = across.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* above = y > 0 ? here - stride : here;
        const std::uint8_t* below = y + 1 < h ? here + stride : here;
        std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            if ((above[x] | here[x] | below[x]) != 0 && !Visible(row[x])) {
                row[x] = NeighbourColour(w, h, pixels, x, y);
            }
        }
    }
}

} // namespace

Sprite::Sprite(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> argb, std::string path,
               float unitsPerPixel)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), pixels_(std::move(argb)), path_(std::move(path)),
      width_(static_cast<float>(pixelWidth) * unitsPerPixel),
      height_(static_cast<float>(pixelHeight) * unitsPerPixel), id_(NextId()) {
    // Anything but a full picture would be read past its end: such a sprite shows nothing.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0 ||
        pixels_.size() != static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_)) {
        pixelWidth_ = pixelHeight_ = 0;
        width_ = height_ = 0.0f;
        pixels_.clear();
    }
    BleedEdges(pixelWidth_, pixelHeight_, pixels_);
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file, std::string path, std::string* error) {
    if (ImageDecoder* decoder = ImageDecoder::Current()) {
        auto sprite = decoder->Load(file, std::move(path), error);
        if (sprite && sprite->sourceFile_.empty()) {
            sprite->sourceFile_ = file;
        }
        return sprite;
    }
    static bool told = false;
    if (!told) {
        told = true;
        Log::Warning("No image decoder: pictures are not shown");
    }
    if (error) {
        *error = "no image decoder";
    }
    return nullptr;
}

bool Sprite::DropPixels() {
    if (sourceFile_.empty() || pixels_.empty()) {
        return false;
    }
    std::vector<std::uint32_t>().swap(pixels_);
    return true;
}

bool Sprite::RestorePixels() {
    if (!pixels_.empty() || pixelWidth_ == 0) {
        return !pixels_.empty();
    }
    ImageDecoder* decoder = sourceFile_.empty() ? nullptr : ImageDecoder::Current();
    std::string error;
    auto again = decoder ? decoder->Load(sourceFile_, path_, &error) : nullptr;
    if (!again || again.get() == this || again->pixelWidth_ != pixelWidth_ ||
        again->pixelHeight_ != pixelHeight_ || again->pixels_.empty()) {
        Log::Warning("Sprite pixels could not be read again: " + path_ + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    pixels_ = std::move(again->pixels_);
    return true;
}

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, std::uint32_t argb, std::string path) {
    if (width < 0 || height < 0) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                      argb);
    return std::make_shared<Sprite>(width, height, std::move(pixels), std::move(path));
}

} // namespace mivora::engine
