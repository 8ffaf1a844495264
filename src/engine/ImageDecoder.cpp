#include "engine/ImageDecoder.h"

namespace mivora::engine {

namespace {

ImageDecoder*& Installed() {
    static ImageDecoder* decoder = nullptr;
    return decoder;
}

} // namespace

ImageDecoder* ImageDecoder::Current() {
    return Installed();
}

void ImageDecoder::Install(ImageDecoder* decoder) {
    Installed() = decoder;
}

void ImageDecoder::Uninstall(ImageDecoder* decoder) {
    if (Installed() == decoder) {
        Installed() = nullptr;
    }
}

} // namespace mivora::engine
