/*
 * Drives the one audio source on its entity: OnAttach makes sure the source exists, Awake keeps a
 * reference to it, and SetBgm and Play work through that reference.
 */
#include "audio/BgmPlayer.h"

#include "audio/SingleInstance.h"
#include "engine/AudioSource.h"
#include "engine/Entity.h"
#include "engine/NamedInstance.h"

namespace mivora::audio {

engine::Ref<BgmPlayer> BgmPlayer::instance;

BgmPlayer* BgmPlayer::Instance() {
    return engine::NamedInstance::Resolve(instance, ObjectName);
}

void BgmPlayer::OnAttach() {
    SingleInstance::RequireAudioSource(GetEntity());
}

void BgmPlayer::Awake() {
    audioSource = engine::Ref<engine::AudioSource>(GetEntity().GetComponent<engine::AudioSource>());
}

void BgmPlayer::SetBgm(std::shared_ptr<engine::AudioClip> clip) {
    // Without a live source the clip is dropped silently.
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Clip(std::move(clip));
    }
}

void BgmPlayer::Play() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Play();
    }
}

} // namespace mivora::audio
