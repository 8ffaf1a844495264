/*
 * Plays audio sources through SDL_mixer, with one owner recorded for the music stream and one for
 * each effect channel. The device is opened either on the spot or on an SDL thread; both ways
 * share OpenDevice, and Ready then marks the device usable. Apart from that thread, which touches
 * only the opener fields, state changes happen in the caller's thread. Music played while the
 * device is still opening waits until FinishOpening starts it. Ownership is checked before a
 * channel is touched, so a source cannot disturb another's sound.
 */
#include "engine/sdl/MixerAudio.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/sdl/MixerClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace mivora::engine::sdl {

namespace {

int MixVolume(float volume) {
    // Scales to the mixer's range of 0 to 128 and rounds: 0.5 gives 64, and 0.3 gives 38.4, so 38.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines to stderr when there is no sound card; our one warning says it
// better.
void QuietAlsa() {
    // Looked up at run time, so the program needs no link to ALSA and runs where the library is
    // absent.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaMessage);
    }
}
#else
void QuietAlsa() {}
#endif

} // namespace

MixerAudio::~MixerAudio() {
    Close();
}

void MixerAudio::OpenInBackground(bool dummy) {
    if (open_ || Opening()) {
        return;
    }
    // Set before the thread starts, since the thread reads openerDummy_ and sets openerDone_
    // itself.
    openerDone_ = false;
    openerDummy_ = dummy;
    opener_ = SDL_CreateThread(RunOpener, "mivora-sound", this);
    if (!opener_) {
        // No thread to spare: the device is opened here and now.
        openerOpened_ = OpenDevice(dummy, &openerError_);
        openerDone_ = true;
        if (openerOpened_) {
            Ready();
        }
    }
}

int MixerAudio::RunOpener(void* self) {
    auto* audio = static_cast<MixerAudio*>(self);
    audio->openerOpened_ = OpenDevice(audio->openerDummy_, &audio->openerError_);
    // Stored last: once the main thread sees this flag, the result and the error text are complete
    // and can be read.
    audio->openerDone_ = true;
    return 0;
}

void MixerAudio::JoinOpener() {
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

bool MixerAudio::FinishOpening(bool& opened, std::string* error) {
    if (!Opening() || !openerDone_) {
        return false;
    }
    JoinOpener();
    opened = openerOpened_;
    if (!opened) {
        if (error) {
            *error = openerError_;
        }
        return true;
    }
    Ready();
    if (AudioSource* music = pendingMusic_) {
        // Cleared before playing; open_ is already true here, so Play goes to the mixer instead of
        // queueing the music again.
        pendingMusic_ = nullptr;
        Play(*music);
    }
    return true;
}

bool MixerAudio::Open(bool dummy, std::string* error) {
    if (open_) {
        return true;
    }
    if (!OpenDevice(dummy, error)) {
        return false;
    }
    Ready();
    return true;
}

void MixerAudio::Ready() {
    Mix_AllocateChannels(8);
    // Index i holds the owner of mixer channel i, so this list and the mixer's channel count must
    // keep the same size.
    channelOwners_.assign(8, nullptr);
    open_ = true;
}

bool MixerAudio::OpenDevice(bool dummy, std::string* error) {
    // Headless runs must never reach for a sound card, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, dummy ? "dummy" : "",
                            dummy ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    if (!dummy) {
        QuietAlsa();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // The silent driver sleeps a buffer's length between mixes, and closing waits for it: keep it short.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, dummy ? 256 : 1024) != 0) {
        if (error) {
            *error = Mix_GetError();
        }
        // Undoes the steps that succeeded, so a failed opening leaves nothing held and can be
        // tried again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void MixerAudio::Close() {
    if (Opening()) {
        // Whatever the opener got so far is closed like a device opened here.
        JoinOpener();
        // Ready has not run for this device, but the teardown below depends on open_.
        open_ = openerOpened_;
        pendingMusic_ = nullptr;
    }
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Chunks and music must be freed while the mixer is still open, so this comes before
    // Mix_CloseAudio.
    AudioClip::ReleaseAllDecoded();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    musicOwner_ = nullptr;
    channelOwners_.clear();
}

// Reuses the source's own channel, else takes the first free one, else adds one: with channels 0
// to 7 all owned, a ninth source grows the list to 9 and gets channel 8. A finished effect keeps
// its channel until Stop or Close.
int MixerAudio::ChannelFor(AudioSource& source) {
    int channel = source.DeviceChannel();
    if (channel >= 0 && channel < static_cast<int>(channelOwners_.size()) &&
        channelOwners_[channel] == &source) {
        return channel;
    }
    for (std::size_t i = 0; i < channelOwners_.size(); ++i) {
        if (!channelOwners_[i]) {
            channelOwners_[i] = &source;
            source.DeviceChannel(static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    channelOwners_.push_back(&source);
    Mix_AllocateChannels(static_cast<int>(channelOwners_.size()));
    source.DeviceChannel(static_cast<int>(channelOwners_.size() - 1));
    return source.DeviceChannel();
}

void MixerAudio::Play(AudioSource& source) {
    // Only music is remembered, and a later request replaces an earlier one; effects played during
    // the opening are dropped.
    if (!open_ && Opening() && source.Music() && source.Clip()) {
        pendingMusic_ = &source;
        return;
    }
    if (!open_ || !source.Clip()) {
        return;
    }
    if (source.Music()) {
        if (Mix_Music* music = MixerClip::Of(*source.Clip()).Music()) {
            Mix_VolumeMusic(MixVolume(source.Volume()));
            // Mix_PlayMusic restarts from the beginning when music is already playing.
            Mix_PlayMusic(music, source.Loop() ? -1 : 1);
            // Music started during a pause is held at once, so that Pause(false) lets it be heard.
            if (paused_) {
                Mix_PauseMusic();
            }
            musicOwner_ = &source;
        }
        return;
    }
    if (Mix_Chunk* chunk = MixerClip::Of(*source.Clip()).Chunk()) {
        int channel = ChannelFor(source);
        Mix_HaltChannel(channel);
        Mix_Volume(channel, MixVolume(source.Volume()));
        // The count here is of extra repeats, so 0 plays once, whereas Mix_PlayMusic takes 1 for
        // that; -1 loops endlessly in both.
        Mix_PlayChannel(channel, chunk, source.Loop() ? -1 : 0);
        if (paused_) {
            Mix_Pause(channel);
        }
    }
}

void MixerAudio::Prepare(AudioClip& clip) {
    if (open_) {
        // Called for its side effect: the effect is decoded and kept now, so the first Play need
        // not wait for it.
        MixerClip::Of(clip).Chunk();
    }
}

void MixerAudio::Pause(bool paused) {
    if (paused == paused_) {
        return;
    }
    // Kept even while the device is closed, because Play consults it for sounds started later.
    paused_ = paused;
    if (!open_) {
        return;
    }
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

void MixerAudio::Stop(AudioSource& source) {
    // Done before the open_ check, since music waits only while the device is closed; otherwise
    // FinishOpening would start a source already stopped.
    if (pendingMusic_ == &source) {
        pendingMusic_ = nullptr;
    }
    if (!open_) {
        return;
    }
    if (musicOwner_ == &source) {
        Mix_HaltMusic();
        musicOwner_ = nullptr;
    }
    int channel = source.DeviceChannel();
    // A source can carry an old number, as Close empties the list without resetting the sources,
    // so both the range and the owner are checked.
    if (channel >= 0 && channel < static_cast<int>(channelOwners_.size()) &&
        channelOwners_[channel] == &source) {
        Mix_HaltChannel(channel);
        // The channel goes back to the pool; a destroyed source must not be found as an owner.
        channelOwners_[channel] = nullptr;
        source.DeviceChannel(-1);
    }
}

bool MixerAudio::IsPlaying(const AudioSource& source) const {
    if (!open_) {
        return false;
    }
    if (source.Music()) {
        // The owner stays recorded after the music ends by itself, so the mixer is asked too.
        return musicOwner_ == &source && Mix_PlayingMusic();
    }
    int channel = source.DeviceChannel();
    return channel >= 0 && channel < static_cast<int>(channelOwners_.size()) &&
           channelOwners_[channel] == &source && Mix_Playing(channel);
}

void MixerAudio::VolumeChanged(AudioSource& source) {
    // Nothing is lost while closed: Play reads the source's volume when it starts the sound.
    if (!open_) {
        return;
    }
    if (musicOwner_ == &source) {
        Mix_VolumeMusic(MixVolume(source.Volume()));
    }
    int channel = source.DeviceChannel();
    if (channel >= 0 && channel < static_cast<int>(channelOwners_.size()) &&
        channelOwners_[channel] == &source) {
        Mix_Volume(channel, MixVolume(source.Volume()));
    }
}

} // namespace mivora::engine::sdl
