#pragma once

#include "engine/AudioDevice.h"

#include <atomic>
#include <string>
#include <vector>

struct SDL_Thread;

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
    // Opens the device on a thread of its own: finding the sound card, or finding there is
    // none, can take a tenth of a second that the window's first frame need not wait for. The
    // device works as a closed one until FinishOpening finds it open; the music played
    // meanwhile starts then.
    void OpenInBackground(bool dummy = false);
    bool Opening() const { return opener_ != nullptr; }
    // After OpenInBackground, on the main thread: false while the device is still opening;
    // then true once, with `opened` (and why not in `error`).
    bool FinishOpening(bool& opened, std::string* error);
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
    // SDL's audio and the mixer opened; nothing of this object touched, so a thread may call it.
    static bool OpenDevice(bool dummy, std::string* error);
    void Ready();
    void JoinOpener();
    static int RunOpener(void* self);
    int ChannelFor(AudioSource& source);

    bool open_ = false;
    bool paused_ = false;
    // An SDL thread, not a plain one: SDL keeps data per thread that only its own threads free.
    SDL_Thread* opener_ = nullptr;
    bool openerDummy_ = false;
    std::atomic<bool> openerDone_{false};
    bool openerOpened_ = false;
    std::string openerError_;
    AudioSource* pendingMusic_ = nullptr;
    const AudioSource* musicOwner_ = nullptr;
    std::vector<const AudioSource*> channelOwners_;
};

} // namespace mivora::engine::sdl
