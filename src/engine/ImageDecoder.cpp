/*
 * Passes decoder registration and lookup to the one slot Installed keeps for this type; it holds a
 * plain pointer, so the decoder must outlive its installation.
 */
#include "engine/ImageDecoder.h"

#include "engine/Installed.h"

namespace mivora::engine {

ImageDecoder* ImageDecoder::Current() {
    return Installed<ImageDecoder>::Get();
}

bool ImageDecoder::CurrentReadsAgain() {
    ImageDecoder* decoder = Current();
    return decoder && decoder->ReadsAgain();
}

void ImageDecoder::Install(ImageDecoder* decoder) {
    Installed<ImageDecoder>::Install(decoder);
}

void ImageDecoder::Uninstall(ImageDecoder* decoder) {
    Installed<ImageDecoder>::Uninstall(decoder);
}

} // namespace mivora::engine
