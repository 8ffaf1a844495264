#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace mivora::engine::sdl {

// PNG straight between files and the engine's pixels, through libpng. Reading writes each row
// into the sprite's own buffer as ARGB8888 words with straight alpha, the pixels SDL_image
// gives for the same file, without a decoded surface and a converted one on the way. Writing
// takes opaque RGBA bytes and stores them as RGB at a fast deflate level without row filters:
// the same pixels as SDL_image's default, in about a quarter of the work, for files about an
// eighth larger. libpng's warnings go to the log.
class PngCodec {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> argb;
    };

    // False, and why, when the file is not a PNG libpng can read.
    static bool Read(const std::string& file, Picture& picture, std::string* error);
    // `rgba`: width × height pixels, top row first, red, green, blue, alpha; the alpha is not
    // written (the screen is opaque). False, and why, when the stream refuses the bytes.
    static bool WriteOpaque(const std::uint8_t* rgba, int width, int height, SDL_RWops* out,
                            std::string* error);

    // zlib's level for captures (the default is 6).
    static constexpr int CaptureLevel = 1;
};

} // namespace mivora::engine::sdl
