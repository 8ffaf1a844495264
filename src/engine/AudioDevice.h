#pragma once

namespace mivora::engine {

class AudioClip;
class AudioSource;

// Where audio sources sound: the backend's mixer, on a silent driver when headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
    // Makes what an effect's first play would make of the clip (its decoded samples), so that
    // play starts at once; a quiet frame can pay for it instead of the frame that plays it.
    virtual void Prepare(AudioClip& clip) { (void)clip; }
    // Holds every sound where it is (music and effects, and those started meanwhile) while the
    // app cannot be seen, and lets them go on from there afterwards.
    virtual void Pause(bool paused) { (void)paused; }
};

} // namespace mivora::engine
