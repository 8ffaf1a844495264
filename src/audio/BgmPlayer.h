#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>

namespace mivora::engine {
class AudioClip;
class AudioSource;
} // namespace mivora::engine

namespace mivora::audio {

// Plays one background-music clip at a time on the audio source of its object. Each scene
// picks its music when it starts: SetBgm, then Play.
class BgmPlayer : public engine::Component {
public:
    static constexpr const char* ObjectName = "BgmPlayer";

    // The component on the object named "BgmPlayer", looked up again whenever the one found
    // before was destroyed; none when no such object is loaded.
    static BgmPlayer* Instance();

    // Makes the clip the source's clip without starting it.
    void SetBgm(std::shared_ptr<engine::AudioClip> clip);
    // Starts the clip from its beginning; a clip already playing restarts.
    void Play();

protected:
    void OnAttach() override;
    void Awake() override;

private:
    static engine::Ref<BgmPlayer> instance;
    engine::Ref<engine::AudioSource> audioSource;
};

} // namespace mivora::audio
