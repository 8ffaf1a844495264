#pragma once

#include <memory>
#include <string>

namespace mivora::engine {

class Sprite;

// Reads picture files (PNG, SVG) into sprites. The backend in use installs one; the engine
// itself knows no file format.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // The picture in `file` as the sprite of resource `path`; none (and why) when it cannot be read.
    virtual std::shared_ptr<Sprite> Load(const std::string& file, std::string path, std::string* error) = 0;

    // None when nothing is installed.
    static ImageDecoder* Current();
    static void Install(ImageDecoder* decoder);
    static void Uninstall(ImageDecoder* decoder);
};

} // namespace mivora::engine
