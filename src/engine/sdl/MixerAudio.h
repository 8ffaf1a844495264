#pragma once

#include "engine/AudioDevice.h"

#include <string>
#include <vector>

namespace mivora::engine::sdl {

// Audio sources on SDL_mixer: one music stream, and a mixer channel for each effect source.
class MixerAudio : public AudioDevice {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // `dummy`: SDL's silent driver, which needs no sound card. False (and why) when there is
    // no device; the app then carries on without sound.
    bool Open(bool dummy, std::string* error);
    void Close();
    bool IsOpen() const { return open_; }

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void VolumeChanged(AudioSource& source) override;
    void Prepare(AudioClip& clip) override;
    void Pause(bool paused) override;
    bool Paused() const { return paused_; }

private:
    int ChannelFor(AudioSource& source);

    bool open_ = false;
    bool paused_ = false;
    const AudioSource* musicOwner_ = nullptr;
    std::vector<const AudioSource*> channelOwners_;
};

} // namespace mivora::engine::sdl
