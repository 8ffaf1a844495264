#include "engine/sdl/Media.h"

#include "engine/ImageDecoder.h"
#include "engine/sdl/SdlImageDecoder.h"

namespace mivora::engine::sdl {

void Media::Install() {
    // It lives as long as the program, so nothing installed here is ever left dangling.
    static SdlImageDecoder images;
    ImageDecoder::Install(&images);
}

} // namespace mivora::engine::sdl
