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

// The alpha of a row's pixels summed with their left and right neighbours'.
void AlphaAcross(int w, const std::uint32_t* row, std::vector<std::uint32_t>& out) {
    for (int x = 0; x < w; ++x) {
        std::uint32_t sum = row[x] >> 24;
        sum += x > 0 ? row[x - 1] >> 24 : 0;
        sum += x + 1 < w ? row[x + 1] >> 24 : 0;
        out[static_cast<std::size_t>(x)] = sum;
    }
}

// Gives fully transparent pixels the colour of their visible neighbours. Filtering blends a
// pixel with its neighbours, and the black of "transparent black" would show as a dark fringe
// around every scaled or rotated shape. A pixel given a colour stays transparent, so it adds
// nothing to a neighbour's average and the picture can change in place; the alpha summed over
// each 3×3 block tells at once which transparent pixels have no visible neighbour at all (most
// of a picture's empty space), and those are left as they are.
void BleedEdges(int w, int h, std::vector<std::uint32_t>& pixels) {
    if (w <= 0 || h <= 0) {
        return;
    }
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x; };
    const auto width = static_cast<std::size_t>(w);
    std::vector<std::uint32_t> above(width, 0), here(width, 0), below(width, 0);
    AlphaAcross(w, &pixels[at(0, 0)], here);
    for (int y = 0; y < h; ++y) {
        if (y + 1 < h) {
            AlphaAcross(w, &pixels[at(0, y + 1)], below);
        } else {
            std::fill(below.begin(), below.end(), 0);
        }
        for (int x = 0; x < w; ++x) {
            const auto column = static_cast<std::size_t>(x);
            if ((pixels[at(x, y)] >> 24) != 0 || above[column] + here[column] + below[column] == 0) {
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
            pixels[at(x, y)] = ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
        }
        std::swap(above, here);
        std::swap(here, below);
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

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, std::uint32_t argb, std::string path) {
    if (width < 0 || height < 0) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                      argb);
    return std::make_shared<Sprite>(width, height, std::move(pixels), std::move(path));
}

} // namespace mivora::engine
