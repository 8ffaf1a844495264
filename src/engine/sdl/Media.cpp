#include "engine/sdl/Media.h"

#include "engine/ImageDecoder.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PngCaptureWriter.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/ui/TextRenderer.h"

namespace mivora::engine::sdl {

void Media::Install() {
    // All live as long as the program, so nothing installed here is ever left dangling.
    static SdlImageDecoder images;
    static PngCaptureWriter captures;
    ImageDecoder::Install(&images);
    CaptureWriter::InstallDefault(&captures);
    TextRenderer::Install(&Fonts::Shared());
}

} // namespace mivora::engine::sdl
