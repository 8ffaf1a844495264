#pragma once

#include "engine/AudioClip.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace mivora::engine::sdl {

// What the mixer made of one clip: the effect decoded whole, the music opened as a stream, each
// on first use while the mixer is open. A file that cannot be decoded is reported once.
class MixerClip : public AudioClip::Decoded {
public:
    // The one the clip carries, made when it carries none yet.
    static MixerClip& Of(AudioClip& clip);

    explicit MixerClip(const AudioClip& clip) : clip_(clip) {}
    ~MixerClip() override;
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    // None when the mixer is closed or the file cannot be decoded.
    Mix_Chunk* Chunk();
    Mix_Music* Music();

private:
    // The clip owns this, so it outlives it.
    const AudioClip& clip_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false;
    bool musicFailed_ = false;
};

} // namespace mivora::engine::sdl
