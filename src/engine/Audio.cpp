/*
 * Keeps the device pointer, the play records and one slot for waiting music in a single static
 * made on first use. AudioSource records each play here and leaves its music in the slot when no
 * device is installed, and the next Install starts it. The device is borrowed, so it must be
 * uninstalled before it is freed.
 */
#include "engine/Audio.h"

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace mivora::engine {

namespace {

struct AudioState {
    AudioDevice* device = nullptr;
    std::vector<Audio::PlayRecord> plays;
    Ref<AudioSource> waitingMusic;
};

AudioState& State() {
    static AudioState state;
    return state;
}

} // namespace

void Audio::Install(AudioDevice* device) {
    State().device = device;
    AudioSource* waiting = State().waitingMusic.Get();
    // The slot is emptied in every case, so installing null also forgets the waiting music.
    State().waitingMusic.Reset();
    if (device && waiting && waiting->Clip()) {
        device->Play(*waiting);
    }
}

void Audio::WaitForDevice(AudioSource& source) {
    State().waitingMusic = Ref<AudioSource>(&source);
}

void Audio::StopWaiting(const AudioSource& source) {
    if (State().waitingMusic.Get() == &source) {
        State().waitingMusic.Reset();
    }
}

void Audio::Uninstall(AudioDevice* device) {
    // A late call for a device that was already replaced leaves its successor installed.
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
    const std::string& path = source.Clip()->Path();
    State().plays.push_back({path, Engine::HasCurrent() ? Engine::Current().Time() : 0.0});
    Log::Info("Play: " + path);
}

} // namespace mivora::engine
