#pragma once

#include <functional>
#include <string>

struct SDL_Surface;
struct SDL_RWops;

namespace mivora::engine::sdl {

// Writes PNG files so that no reader ever finds one half-written: the picture goes to a
// temporary name in the same folder (created when missing) and is renamed into place only
// once it is complete. On failure neither the temporary nor a partial file is left behind. The
// pictures are screens, opaque: their alpha is not stored.
class PngFile {
public:
    // Opens the stream the PNG is written to; tests swap it to make the writing fail.
    using Opener = std::function<SDL_RWops*(const std::string& file)>;

    static bool WriteAtomic(SDL_Surface* surface, const std::string& path, std::string* error,
                            const Opener& open = nullptr);
    static std::string TemporaryNameFor(const std::string& path);
};

} // namespace mivora::engine::sdl
