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
    // Whether a file can be read again once its sprite is gone. A decoder that is handed each
    // picture only once says no, and its sprites are kept instead of being let go.
    virtual bool ReadsAgain() const { return true; }
    // Whether the decoder in use (if any) reads files again.
    static bool CurrentReadsAgain();

    // None when nothing is installed.
    static ImageDecoder* Current();
    static void Install(ImageDecoder* decoder);
    static void Uninstall(ImageDecoder* decoder);
};

} // namespace mivora::engine
