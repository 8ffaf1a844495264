#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace mivora::engine {

// A sound resource: an OGG Vorbis or WAV file found by resource path. The samples are decoded on
// first use by whatever plays it: an effect is decoded whole, music is streamed.
class AudioClip {
public:
    AudioClip(std::string path, std::string file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The resource path ("Sounds/se_click") and the file behind it.
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }

    // Decoded on first call; none when the device is closed or the file cannot be decoded
    // (reported once).
    Mix_Chunk* Chunk();
    Mix_Music* Music();

    // Frees the decoded samples of every clip; the device calls it before it closes, since
    // decoded data must not outlive the mixer.
    static void ReleaseAllDecoded();

private:
    void ReleaseDecoded();

    std::string path_;
    std::string file_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false;
    bool musicFailed_ = false;
};

} // namespace mivora::engine
