/*
 * Builds the two sound objects as root entities of the given scene and hands back their players.
 */
#include "audio/AudioObjects.h"

#include "audio/BgmPlayer.h"
#include "audio/SePlayer.h"
#include "engine/AudioSource.h"
#include "engine/Entity.h"

namespace mivora::audio {

AudioObjects::Objects AudioObjects::Create(const engine::Scene& scene) {
    Objects objects;
    engine::Entity* bgm = scene.CreateRoot(BgmPlayer::ObjectName);
    // Added before the player, whose OnAttach then finds this source, set up for looping music,
    // instead of adding a plain one.
    auto* music = bgm->AddComponent<engine::AudioSource>();
    music->Music(true);
    // The music clips are made to loop seamlessly.
    music->Loop(true);
    objects.bgmPlayer = bgm->AddComponent<BgmPlayer>();

    engine::Entity* se = scene.CreateRoot(SePlayer::ObjectName);
    se->AddComponent<engine::AudioSource>();
    objects.sePlayer = se->AddComponent<SePlayer>();
    return objects;
}

} // namespace mivora::audio
