#pragma once

namespace mivora::engine {

class AudioSource;

// Where audio sources sound: the backend's mixer, on a silent driver when headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
    // Holds every sound where it is (music and effects, and those started meanwhile) while the
    // app cannot be seen, and lets them go on from there afterwards.
    virtual void Pause(bool paused) { (void)paused; }
};

} // namespace mivora::engine
