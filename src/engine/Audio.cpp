/*
 * Keeps the installed device and the play log in one function-local static that the Audio calls
 * share.
 */
#include "engine/Audio.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace mivora::engine {

namespace {

struct AudioState {
    AudioDevice* device = nullptr;
    std::vector<Audio::PlayRecord> plays;
};

AudioState& State() {
    static AudioState state;
    return state;
}

} // namespace

void Audio::Install(AudioDevice* device) {
    State().device = device;
}

void Audio::Uninstall(AudioDevice* device) {
    // Only the installed device can remove itself: uninstalling an older one late leaves its
    // replacement in place.
    if (State().device == device) {
        State().device = nullptr;
    }
}

AudioDevice* Audio::Device() {
    return State().device;
}

const std::vector<Audio::PlayRecord>& Audio::Plays() {
    return State().plays;
}

void Audio::ClearPlays() {
    State().plays.clear();
}

void Audio::Played(const AudioSource& source) {
    // The source must have a clip here; AudioSource::Play returns early without one.
    const std::string& path = source.Clip()->Path();
    State().plays.push_back({path, Engine::HasCurrent() ? Engine::Current().Time() : 0.0});
    Log::Info("Play: " + path);
}

} // namespace mivora::engine
