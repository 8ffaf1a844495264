#pragma once

#include "engine/ImageDecoder.h"

namespace mivora::engine::sdl {

// PNG and SVG files through SDL_image.
class SdlImageDecoder : public ImageDecoder {
public:
    std::shared_ptr<Sprite> Load(const std::string& file, std::string path, std::string* error) override;
};

} // namespace mivora::engine::sdl
