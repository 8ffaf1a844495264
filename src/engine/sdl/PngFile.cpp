#include "engine/sdl/PngFile.h"

#include "engine/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

namespace mivora::engine::sdl {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}

} // namespace

std::string PngFile::TemporaryNameFor(const std::string& path) {
    std::string folder = Files::DirectoryOf(path);
    std::string name = path.substr(folder.empty() ? 0 : folder.size() + 1);
    // A dot name that readers of the folder skip, unique per process.
    return Files::Combine(folder, "." + name + "." + std::to_string(::getpid()) + ".tmp");
}

bool PngFile::WriteAtomic(SDL_Surface* surface, const std::string& path, std::string* error,
                          const Opener& open) {
    if (!surface) {
        return Fail(error, "there is no picture to write");
    }
    std::string folder = Files::DirectoryOf(path);
    std::string why;
    if (!folder.empty() && !Files::CreateDirectories(folder, &why)) {
        return Fail(error, "cannot create the folder " + folder + ": " + why);
    }
    std::string temporary = TemporaryNameFor(path);
    SDL_RWops* stream = open ? open(temporary) : SDL_RWFromFile(temporary.c_str(), "wb");
    if (!stream) {
        return Fail(error, std::string("cannot open ") + temporary + ": " + SDL_GetError());
    }
    // Closed here rather than by the encoder, since closing is where a full disk shows.
    bool written = IMG_SavePNG_RW(surface, stream, 0) == 0;
    std::string reason = written ? std::string() : std::string(IMG_GetError());
    if (SDL_RWclose(stream) != 0 && written) {
        written = false;
        reason = SDL_GetError();
    }
    if (!written) {
        Files::Delete(temporary);
        return Fail(error, "cannot write " + temporary + ": " + reason);
    }
    if (!Files::Rename(temporary, path, &why)) {
        Files::Delete(temporary);
        return Fail(error, why);
    }
    return true;
}

} // namespace mivora::engine::sdl
