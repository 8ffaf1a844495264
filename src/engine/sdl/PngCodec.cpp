#include "engine/sdl/PngCodec.h"

#include "engine/Log.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace mivora::engine::sdl {

namespace {

// What libpng said before it gave up. libpng leaves its calls by longjmp: the functions that
// call it hold nothing that needs a destructor, and this keeps the message in plain bytes.
struct Failure {
    char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp message) {
    Log::Warning(std::string("PNG: ") + (message ? message : ""));
}

std::string Reason(const Failure& failure) {
    return failure.message[0] ? failure.message : "the PNG could not be read";
}

// The transforms that turn every kind of PNG into 8-bit B, G, R, A bytes, one 0xAARRGGBB word
// a pixel on a little-endian machine: palettes and grey expanded, the transparent colour made
// alpha, 16-bit channels cut to their high byte, an opaque alpha added where there is none.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    int type = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_expand(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(*width) * 4) {
        png_error(png, "unexpected row size after conversion");
    }
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Pictures larger than this are refused before anything is allocated for them.
constexpr png_uint_32 LargestSide = 16384;

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWwrite(out, data, 1, length) != length) {
        png_error(png, SDL_GetError());
    }
}

void Flush(png_structp) {}

bool WriteRows(png_structp png, png_infop info, png_bytepp rows, int width, int height) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, PngCodec::CaptureLevel);
    // Trying every row filter was most of the encoder's work; a screen's flat areas and smooth
    // gradients pack about as well without any at this level.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    // The rows carry four bytes a pixel; the fourth, the alpha, is left out of the file.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

} // namespace

bool PngCodec::Read(const std::string& file, Picture& picture, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        return fail("cannot open " + file + ": " + std::strerror(errno));
    }
    Failure failure;
    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    if (!state.info) {
        return fail("out of memory");
    }
    // The pictures are the app's own: a damaged file still fails on its structure and its
    // chunks' checksums, and the second checksum of the inflated bytes is a tenth of the work.
    png_set_option(state.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_init_io(state.png, in.get());
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadHeader(state.png, state.info, &width, &height)) {
        return fail(Reason(failure));
    }
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) {
        return fail("a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    picture.argb.assign(static_cast<std::size_t>(width) * height, 0);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = reinterpret_cast<png_bytep>(picture.argb.data() + static_cast<std::size_t>(y) * width);
    }
    if (!ReadRows(state.png, rows.data())) {
        picture.argb.clear();
        return fail(Reason(failure));
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    return true;
}

bool PngCodec::WriteOpaque(const std::uint8_t* rgba, int width, int height, SDL_RWops* out,
                           std::string* error) {
    if (!rgba || width <= 0 || height <= 0 || !out) {
        if (error) {
            *error = "there is no picture to write";
        }
        return false;
    }
    Failure failure;
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    if (!state.info) {
        if (error) {
            *error = "out of memory";
        }
        return false;
    }
    png_set_write_fn(state.png, out, WriteBytes, Flush);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
    }
    if (!WriteRows(state.png, state.info, rows.data(), width, height)) {
        if (error) {
            *error = failure.message[0] ? failure.message : "the PNG could not be written";
        }
        return false;
    }
    return true;
}

} // namespace mivora::engine::sdl
