#include "engine/Sprite.h"

#include "engine/ImageDecoder.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace mivora::engine {

namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Gives fully transparent pixels the colour of their visible neighbours. Filtering blends a
// pixel with its neighbours, and the black of "transparent black" would show as a dark fringe
// around every scaled or rotated shape. Pixels given a colour stay transparent, so they add
// nothing to their own neighbours and the picture can be changed in place.
void BleedEdges(int w, int h, std::vector<std::uint32_t>& pixels) {
    if (std::none_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0; })) {
        return; // a photograph, a background: nothing to do
    }
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x; };
    // One byte a pixel, whether it is visible: most transparent pixels of a text's picture are
    // far from any glyph, and nine of these bytes say so faster than nine pixels would.
    std::vector<std::uint8_t> visible(pixels.size());
    std::transform(pixels.begin(), pixels.end(), visible.begin(),
                   [](std::uint32_t p) { return static_cast<std::uint8_t>((p >> 24) != 0); });
    auto nearVisible = [&](int x, int y) {
        for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
            for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                if (visible[at(nx, ny)] != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (visible[at(x, y)] != 0 || !nearVisible(x, y)) {
                continue;
            }
            std::uint32_t r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    std::uint32_t p = pixels[at(nx, ny)];
                    std::uint32_t a = p >> 24;
                    r += ((p >> 16) & 0xff) * a;
                    g += ((p >> 8) & 0xff) * a;
                    b += (p & 0xff) * a;
                    weight += a;
                }
            }
            if (weight > 0) {
                pixels[at(x, y)] = ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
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
        return decoder->Load(file, std::move(path), error);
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

std::shared_ptr<Sprite> Sprite::FromRgba(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> words,
                                         std::string path) {
    for (std::uint32_t& word : words) {
        std::uint8_t rgba[4];
        std::memcpy(rgba, &word, sizeof rgba);
        word = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
               (std::uint32_t{rgba[1]} << 8) | std::uint32_t{rgba[2]};
    }
    return std::make_shared<Sprite>(pixelWidth, pixelHeight, std::move(words), std::move(path));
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
