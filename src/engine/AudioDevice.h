#pragma once

namespace mivora::engine {

class AudioSource;

// Where audio sources sound: the mixer in a window, SDL's dummy driver headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
};

} // namespace mivora::engine
