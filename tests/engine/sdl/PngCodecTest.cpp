/*
 * Checks the PNG reader and writer against SDL_image, which serves as the independent reference in
 * both directions. Reading is tested by decoding the packaged pictures with both and comparing
 * size and ARGB words; writing is tested by encoding a made-up screen, loading it through
 * SDL_image and comparing bytes row by row. The failure cases require a false result together with
 * a non-empty reason, so a caller can report what went wrong.
 */
#include "engine/sdl/PngCodec.h"
#include "support/TempFolder.h"

#include "engine/Files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace mivora::engine::sdl {
namespace {

// SDL_image's reading of the same file, as ARGB8888 words: what the app showed before it read
// PNGs itself.
std::vector<std::uint32_t> ThroughSdlImage(const std::string& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // SDL_FreeSurface accepts null, so this also covers a failed load. The converted copy no
    // longer needs the loaded surface.
    SDL_FreeSurface(loaded);
    std::vector<std::uint32_t> pixels;
    if (!argb) {
        // An empty result stands for failure, and width and height keep the caller's values.
        return pixels;
    }
    width = argb->w;
    height = argb->h;
    // Rows are copied one at a time because pitch may be larger than width * 4; the result is
    // packed without padding.
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                           static_cast<std::size_t>(y) * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

TEST(PngCodecTest, EveryPackagedPictureReadsAsSdlImageReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MIVORA_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const std::string file = entry.path().string();
        SCOPED_TRACE(file);
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> expected = ThroughSdlImage(file, width, height);
        // Stops here if the reference itself could not read the file, since there would be nothing
        // to compare with.
        ASSERT_FALSE(expected.empty());
        PngCodec::Picture picture;
        std::string error;
        ASSERT_TRUE(PngCodec::Read(file, picture, &error)) << error;
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        // Compared inside EXPECT_TRUE so that a mismatch does not print both pixel lists.
        EXPECT_TRUE(picture.argb == expected) << "the pixels differ";
        ++files;
    }
    // Every kind the art uses: RGBA, RGB and palettes with transparency.
    EXPECT_GT(files, 50);
}

TEST(PngCodecTest, WhatIsNotAWholePngFailsWithAReason) {
    testing::TempFolder folder;
    const std::string whole = std::string(MIVORA_SOURCE_ASSETS) + "/Images/Title/icon_help.png";
    std::string bytes = Files::ReadAll(whole).value();
    struct Case {
        const char* name;
        std::string content;
    };
    // The 40 bytes of "header only" hold the 8 byte signature and the 25 byte IHDR chunk, then 7
    // bytes of the next chunk: the size is known but no pixels follow.
    for (const Case& c : std::vector<Case>{{"text", "not a picture"},
                                           {"cut", bytes.substr(0, bytes.size() / 2)},
                                           {"header only", bytes.substr(0, 40)},
                                           {"empty", ""}}) {
        SCOPED_TRACE(c.name);
        std::string file = folder.Path(std::string(c.name) + ".png");
        ASSERT_TRUE(Files::WriteAllAtomic(file, c.content));
        PngCodec::Picture picture;
        std::string error;
        EXPECT_FALSE(PngCodec::Read(file, picture, &error));
        EXPECT_FALSE(error.empty());
        // A failed read must not hand out a partly decoded picture.
        EXPECT_TRUE(picture.argb.empty());
    }
    PngCodec::Picture picture;
    std::string error;
    EXPECT_FALSE(PngCodec::Read(folder.Path("missing.png"), picture, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

TEST(PngCodecTest, AWrittenScreenReadsBackWithTheSamePixels) {
    testing::TempFolder folder;
    const int width = 37;
    const int height = 23;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // Alpha is fixed at 255 and the other bytes vary, so swapped channels or shifted rows show
        // up. The first pixel is 0, 138, 25, 255.
        rgba[i] = i % 4 == 3 ? 0xff : static_cast<std::uint8_t>(i * 7919 % 251);
    }
    std::string file = folder.Path("screen.png");
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::string error;
    ASSERT_TRUE(PngCodec::WriteOpaque(rgba.data(), width, height, out, &error)) << error;
    // Closed before reading back, as buffered bytes may not have reached the file until then.
    SDL_RWclose(out);

    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr);
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, which matches the layout
    // of the source array.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->w, width);
    ASSERT_EQ(back->h, height);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(back->pixels) + static_cast<std::size_t>(y) * back->pitch;
        // Compares the 37 * 4 = 148 bytes of real pixels and leaves out any padding at the row's
        // end.
        ASSERT_EQ(std::memcmp(row, rgba.data() + static_cast<std::size_t>(y) * width * 4, width * 4u), 0)
            << "row " << y;
    }
    SDL_FreeSurface(back);

    // A stream that takes nothing: the write fails and says so.
    std::uint8_t tiny[4];
    // Four bytes cannot hold even the 8 byte PNG signature.
    SDL_RWops* full = SDL_RWFromMem(tiny, sizeof tiny);
    EXPECT_FALSE(PngCodec::WriteOpaque(rgba.data(), width, height, full, &error));
    EXPECT_FALSE(error.empty());
    SDL_RWclose(full);
}

} // namespace
} // namespace mivora::engine::sdl
