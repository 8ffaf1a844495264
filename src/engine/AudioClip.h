#pragma once

#include <memory>
#include <string>

namespace mivora::engine {

// A sound resource: an OGG Vorbis or WAV file found by resource path. The samples are decoded on
// first use by whatever plays it (an effect decoded whole, music streamed), and the device keeps
// what it made with the clip, so it is made once and goes when the clip goes.
class AudioClip {
public:
    // What a device made of the file; its destructor frees it.
    class Decoded {
    public:
        virtual ~Decoded() = default;
    };

    AudioClip(std::string path, std::string file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource path ("Sounds/se_click") and the file behind it.
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }

    // None until a device decoded the clip.
    Decoded* DecodedData() const { return decoded_.get(); }
    void DecodedData(std::unique_ptr<Decoded> decoded) { decoded_ = std::move(decoded); }

    // Frees the decoded samples of every clip; the device calls it before it closes, since
    // decoded data must not outlive the device.
    static void ReleaseAllDecoded();

private:
    std::string path_;
    std::string file_;
    std::unique_ptr<Decoded> decoded_;
};

} // namespace mivora::engine
