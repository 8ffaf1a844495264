#pragma once

#include "engine/Component.h"

#include <memory>

namespace mivora::engine {

class AudioClip;

// Plays one clip at a time. Music sources stream their clip (one music source sounds at a time);
// effect sources decode it and play on a mixer channel of their own, so music and effects never
// cut each other off.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> Clip() const { return clip_; }
    void Clip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void Loop(bool value) { loop_ = value; }
    // 0..1.
    float Volume() const { return volume_; }
    void Volume(float value);
    bool Music() const { return music_; }
    void Music(bool value) { music_ = value; }

    // Starts the clip from its beginning; a clip that is playing restarts.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // What the device knows this source by (its channel), kept for it by the device.
    int DeviceChannel() const { return channel_; }
    void DeviceChannel(int channel) { channel_ = channel; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool music_ = false;
    int channel_ = -1;
};

} // namespace mivora::engine
