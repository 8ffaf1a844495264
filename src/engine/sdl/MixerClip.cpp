#include "engine/sdl/MixerClip.h"

#include "engine/Log.h"

#include <SDL_mixer.h>

#include <memory>

namespace mivora::engine::sdl {

namespace {

bool MixerOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

} // namespace

MixerClip& MixerClip::Of(AudioClip& clip) {
    if (auto* mine = dynamic_cast<MixerClip*>(clip.DecodedData())) {
        return *mine;
    }
    auto made = std::make_unique<MixerClip>(clip);
    MixerClip& mine = *made;
    clip.DecodedData(std::move(made));
    return mine;
}

MixerClip::~MixerClip() {
    if (chunk_) {
        Mix_FreeChunk(chunk_);
    }
    if (music_) {
        Mix_FreeMusic(music_);
    }
}

Mix_Chunk* MixerClip::Chunk() {
    if (!chunk_ && !chunkFailed_ && MixerOpen()) {
        // The mixer keeps hold of a stream it was told to close when it cannot tell the file's
        // format, so the stream stays ours and is closed here whatever the mixer made of it.
        SDL_RWops* file = SDL_RWFromFile(clip_.File().c_str(), "rb");
        chunk_ = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
        if (file) {
            SDL_RWclose(file);
        }
        if (!chunk_) {
            chunkFailed_ = true;
            Log::Warning("Audio clip cannot be decoded: " + clip_.Path() + " (" + clip_.File() +
                         "): " + Mix_GetError());
        }
    }
    return chunk_;
}

Mix_Music* MixerClip::Music() {
    if (!music_ && !musicFailed_ && MixerOpen()) {
        music_ = Mix_LoadMUS(clip_.File().c_str());
        if (!music_) {
            musicFailed_ = true;
            Log::Warning("Audio clip cannot be decoded: " + clip_.Path() + " (" + clip_.File() +
                         "): " + Mix_GetError());
        }
    }
    return music_;
}

} // namespace mivora::engine::sdl
