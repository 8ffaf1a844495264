#include "engine/sdl/PngFile.h"

#include "engine/Files.h"
#include "engine/sdl/PngCodec.h"

#include <SDL.h>

#include <unistd.h>

namespace mivora::engine::sdl {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}

// Passes writes through and remembers whether any came up short: the PNG encoder does not
// always check what its writes return, and a short write must never count as a picture.
struct CheckedStream {
    SDL_RWops* target;
    bool failed = false;
    std::string error;

    static size_t Write(SDL_RWops* self, const void* data, size_t size, size_t count) {
        auto* checked = static_cast<CheckedStream*>(self->hidden.unknown.data1);
        size_t written = SDL_RWwrite(checked->target, data, size, count);
        // The first failure is kept, with its text copied at once, because later SDL calls can
        // overwrite the error.
        if (written < count && !checked->failed) {
            checked->failed = true;
            checked->error = SDL_GetError();
        }
        return written;
    }
    static Sint64 Seek(SDL_RWops* self, Sint64 offset, int whence) {
        return SDL_RWseek(static_cast<CheckedStream*>(self->hidden.unknown.data1)->target, offset, whence);
    }
    // Frees only the wrapper. The target stays open for WriteAtomic, which needs the result of
    // closing it.
    static int Close(SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    }

    // The stream points back at this object, which must therefore stay in place until the stream
    // is closed.
    SDL_RWops* Wrap() {
        SDL_RWops* rw = SDL_AllocRW();
        if (rw) {
            rw->hidden.unknown.data1 = this;
            rw->write = Write;
            rw->seek = Seek;
            rw->close = Close;
        }
        return rw;
    }
};

// The surface's pixels as red, green, blue, alpha bytes, converted only when they are not already.
bool Encode(SDL_Surface* surface, SDL_RWops* out, std::string* error) {
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32 && surface->pitch == surface->w * 4
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        *error = SDL_GetError();
        return false;
    }
    bool ok =
        PngCodec::WriteOpaque(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, out, error);
    if (rgba != surface) {
        SDL_FreeSurface(rgba);
    }
    return ok;
}

} // namespace

std::string PngFile::TemporaryNameFor(const std::string& path) {
    std::string folder = Files::DirectoryOf(path);
    // For "shots/a.png" the folder is "shots", so the name starts at offset 6; in process 42 the
    // temporary is "shots/.a.png.42.tmp".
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
    CheckedStream checked{stream, false, {}};
    SDL_RWops* wrapper = checked.Wrap();
    std::string reason = wrapper ? std::string() : std::string(SDL_GetError());
    bool written = wrapper && Encode(surface, wrapper, &reason);
    if (wrapper) {
        SDL_RWclose(wrapper);
    }
    if (written && checked.failed) {
        written = false;
        reason = checked.error;
    }
    // Closed here rather than by the encoder, since closing is where a full disk shows.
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
