/*
 * Plays short effects from one table that ties each type to its name and clip path. Awake fills
 * the cache with an entry for every row, and Play and Prepare both get their clip through ClipOf,
 * which retries an entry that is still null. All effects share one audio source, so playing one
 * replaces the clip set before.
 */
#include "audio/SePlayer.h"

#include "audio/SingleInstance.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Entity.h"
#include "engine/NamedInstance.h"
#include "masterdata/Constant.h"
#include "masterdata/ResourceLoader.h"

#include <array>

namespace mivora::audio {

namespace {

using SoundPaths = masterdata::Constant::SoundPaths;
using SeTypes = SePlayer::SeTypes;

struct SeClip {
    SeTypes type;
    const char* name;
    const char* path;
};

// Every effect with its clip, in the order the cache is filled.
constexpr std::array<SeClip, 5> SeClips = {{
    {SeTypes::Button, "Button", SoundPaths::ClickSePath},
    {SeTypes::Button2, "Button2", SoundPaths::Click2SePath},
    {SeTypes::Gasagasa, "Gasagasa", SoundPaths::GasagasaSePath},
    {SeTypes::Whale, "Whale", SoundPaths::WhaleSePath},
    {SeTypes::Medal, "Medal", SoundPaths::MedalSePath},
}};

const SeClip* SeClipOf(SeTypes value) {
    for (const SeClip& clip : SeClips) {
        if (clip.type == value) {
            return &clip;
        }
    }
    // Reached only by a number cast to the enum that has no row.
    return nullptr;
}

} // namespace

engine::Ref<SePlayer> SePlayer::instance;

std::string SePlayer::SeTypesName(SeTypes value) {
    const SeClip* clip = SeClipOf(value);
    // Value 3 gives "Whale"; value 9, which has no row, gives "9".
    return clip ? clip->name : std::to_string(static_cast<std::int32_t>(value));
}

SePlayer* SePlayer::Instance() {
    return engine::NamedInstance::Resolve(instance, ObjectName);
}

void SePlayer::OnAttach() {
    SingleInstance::RequireAudioSource(GetEntity());
}

void SePlayer::Awake() {
    audioSource = engine::Ref<engine::AudioSource>(GetEntity().GetComponent<engine::AudioSource>());
    for (const SeClip& clip : SeClips) {
        // A null clip is stored as well: the entry marks the effect as known, and the null tells
        // ClipOf to load it again.
        seClipCache.emplace(clip.type, masterdata::ResourceLoader::Instance().LoadAudioClip(clip.path));
    }
}

std::shared_ptr<engine::AudioClip> SePlayer::ClipOf(SeTypes seType) {
    auto it = seClipCache.find(seType);
    // Before Awake the cache is empty, so even a listed effect ends here.
    if (it == seClipCache.end()) {
        return nullptr;
    }
    // A clip whose file was still on its way at creation (the result screen's effects reach the
    // page after the title) is asked for again; the loader answers at once once it has it.
    if (!it->second) {
        // The row lookup cannot be null here, because the cache's keys come from the same table.
        it->second = masterdata::ResourceLoader::Instance().LoadAudioClip(SeClipOf(seType)->path);
    }
    return it->second;
}

void SePlayer::Play(SeTypes seType) {
    engine::AudioSource* source = audioSource.Get();
    // With no source, the clip is not even looked up, so no load is retried for a sound that could
    // not play.
    auto clip = source ? ClipOf(seType) : nullptr;
    if (!clip) {
        return;
    }
    source->Clip(clip);
    source->Play();
}

bool SePlayer::Prepare(SeTypes seType) {
    auto clip = ClipOf(seType);
    if (!clip) {
        return false;
    }
    // Without a device nothing is decoded, yet the answer is still true: it reports that the clip
    // is there.
    if (engine::AudioDevice* device = engine::Audio::Device()) {
        device->Prepare(*clip);
    }
    return true;
}

} // namespace mivora::audio
