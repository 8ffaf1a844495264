/*
 * Adds an audio source only where the entity has none, so repeated calls never stack a second.
 */
#include "audio/SingleInstance.h"

#include "engine/AudioSource.h"

namespace mivora::audio {

void SingleInstance::RequireAudioSource(engine::Entity& entity) {
    if (!entity.GetComponent<engine::AudioSource>()) {
        entity.AddComponent<engine::AudioSource>();
    }
}

} // namespace mivora::audio
