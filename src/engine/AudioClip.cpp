#include "engine/AudioClip.h"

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

} // namespace

AudioClip::AudioClip(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {
    LiveClips().push_back(this);
}

AudioClip::~AudioClip() {
    decoded_.reset();
    auto& clips = LiveClips();
    clips.erase(std::remove(clips.begin(), clips.end(), this), clips.end());
}

void AudioClip::ReleaseAllDecoded() {
    for (AudioClip* clip : LiveClips()) {
        clip->decoded_.reset();
    }
}

} // namespace mivora::engine
