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

// One row's visibility, and where the pixel or one of its left and right neighbours is visible.
// Plain byte loops the compiler turns into vector code; three such rows are all the pass holds.
struct RowMask {
    std::vector<std::uint8_t> visible;
    std::vector<std::uint8_t> across;
    bool anyClear = false;

    explicit RowMask(int w) : visible(static_cast<std::size_t>(w)), across(static_cast<std::size_t>(w)) {}

    void Fill(const std::uint32_t* row, int w) {
        std::uint8_t clear = 0;
        for (int x = 0; x < w; ++x) {
            visible[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((row[x] >> 24) != 0);
            clear |= static_cast<std::uint8_t>((row[x] >> 24) == 0);
        }
        anyClear = clear != 0;
        for (int x = 0; x < w; ++x) {
            std::uint8_t left = x > 0 ? visible[static_cast<std::size_t>(x) - 1] : 0;
            std::uint8_t right = x + 1 < w ? visible[static_cast<std::size_t>(x) + 1] : 0;
            across[static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(left | visible[static_cast<std::size_t>(x)] | right);
        }
    }
};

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
// around every scaled or rotated shape. Only a pixel beside a visible one changes, so masks of
// where anything visible is within reach find those first and the wide clear areas cost a byte
// test each. The masks are three rows, rolled down the picture. The pixels change in place: a
// changed pixel stays clear, so the rows below still see what was visible, and clear pixels
// weigh nothing in a neighbour's colour.
void BleedEdges(int w, int h, std::vector<std::uint32_t>& pixels) {
    if (w <= 0 || h <= 0 || std::all_of(pixels.begin(), pixels.end(), Visible)) {
        return; // a photograph, a background: nothing to do
    }
    const std::size_t stride = static_cast<std::size_t>(w);
    RowMask rows[3] = {RowMask(w), RowMask(w), RowMask(w)};
    auto row = [&](int y) { return pixels.data() + static_cast<std::size_t>(y) * stride; };
    rows[0].Fill(row(0), w);
    if (h > 1) {
        rows[1].Fill(row(1), w);
    }
    for (int y = 0; y < h; ++y) {
        const RowMask& here = rows[y % 3];
        const RowMask& above = y > 0 ? rows[(y + 2) % 3] : here;
        const RowMask& below = y + 1 < h ? rows[(y + 1) % 3] : here;
        if (here.anyClear) {
            std::uint32_t* pixelsHere = row(y);
            for (int x = 0; x < w; ++x) {
                const auto i = static_cast<std::size_t>(x);
                if ((above.across[i] | here.across[i] | below.across[i]) != 0 && !here.visible[i]) {
                    pixelsHere[x] = NeighbourColour(w, h, pixels, x, y);
                }
            }
        }
        if (y + 2 < h) {
            rows[(y + 2) % 3].Fill(row(y + 2), w);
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
        Log::Warning("Sprite pixels could not be read again: " + path_ +
                     (error.empty() ? "" : " (" + error + ")"));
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
