#include "engine/AudioClip.h"

#include "engine/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

namespace mivora::engine {

namespace {

// Never destroyed: clips kept in run-long caches are freed during static destruction, after a
// plain static list would already be gone.
std::vector<AudioClip*>& LiveClips() {
    static auto* clips = new std::vector<AudioClip*>();
    return *clips;
}

bool MixerOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

} // namespace

AudioClip::AudioClip(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {
    LiveClips().push_back(this);
}

AudioClip::~AudioClip() {
    ReleaseDecoded();
    auto& clips = LiveClips();
    clips.erase(std::remove(clips.begin(), clips.end(), this), clips.end());
}

void AudioClip::ReleaseAllDecoded() {
    for (AudioClip* clip : LiveClips()) {
        clip->ReleaseDecoded();
    }
}

void AudioClip::ReleaseDecoded() {
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

Mix_Chunk* AudioClip::Chunk() {
    if (!chunk_ && !chunkFailed_ && MixerOpen()) {
        chunk_ = Mix_LoadWAV(file_.c_str());
        if (!chunk_) {
            chunkFailed_ = true;
            Log::Warning("Audio clip cannot be decoded: " + path_ + " (" + file_ + "): " + Mix_GetError());
        }
    }
    return chunk_;
}

Mix_Music* AudioClip::Music() {
    if (!music_ && !musicFailed_ && MixerOpen()) {
        music_ = Mix_LoadMUS(file_.c_str());
        if (!music_) {
            musicFailed_ = true;
            Log::Warning("Audio clip cannot be decoded: " + path_ + " (" + file_ + "): " + Mix_GetError());
        }
    }
    return music_;
}

} // namespace mivora::engine
