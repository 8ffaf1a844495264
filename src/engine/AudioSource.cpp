/*
 * Forwards playback to the installed device, with Audio keeping the record and the waiting music.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"
#include "engine/AudioDevice.h"

#include <algorithm>

namespace mivora::engine {

void AudioSource::Volume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    if (AudioDevice* device = Audio::Device()) {
        device->VolumeChanged(*this);
    }
}

void AudioSource::Play() {
    if (!clip_) {
        return;
    }
    Audio::Played(*this);
    if (AudioDevice* device = Audio::Device()) {
        device->Play(*this);
    } else if (music_) {
        // Only music waits: an effect played without a device is recorded but not sounded later.
        Audio::WaitForDevice(*this);
    }
}

void AudioSource::Stop() {
    // Without this, a device installed later would start music that had already been stopped.
    Audio::StopWaiting(*this);
    if (AudioDevice* device = Audio::Device()) {
        device->Stop(*this);
    }
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Audio::Device();
    return device && device->IsPlaying(*this);
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace mivora::engine
