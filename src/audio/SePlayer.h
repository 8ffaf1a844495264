#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace mivora::engine {
class AudioClip;
class AudioSource;
} // namespace mivora::engine

namespace mivora::audio {

// Plays the app's short sound effects on one audio source: a new effect cuts off the one still
// sounding. The clips are loaded when the component is created; one that is not there yet is
// loaded when it is prepared or first plays.
class SePlayer : public engine::Component {
public:
    static constexpr const char* ObjectName = "SePlayer";

    enum class SeTypes : std::int32_t {
        Button = 0,
        Button2 = 1,
        Gasagasa = 2,
        Whale = 3,
        Medal = 4,
    };

    // "Button", "Medal"; a value outside the table comes out as its number.
    static std::string SeTypesName(SeTypes value);

    // As BgmPlayer::Instance, for the object named "SePlayer".
    static SePlayer* Instance();

    // A value without a clip plays nothing.
    void Play(SeTypes seType);
    // Decodes the effect's clip now, so that its first play costs its frame nothing: a screen
    // calls it in frames that do little. False while the clip is not there (still on its way).
    bool Prepare(SeTypes seType);

protected:
    void OnAttach() override;
    void Awake() override;

private:
    // The effect's clip, asked for again when it was still on its way at creation; none for a
    // value outside the table or a clip not there yet.
    std::shared_ptr<engine::AudioClip> ClipOf(SeTypes seType);

    static engine::Ref<SePlayer> instance;
    engine::Ref<engine::AudioSource> audioSource;
    std::map<SeTypes, std::shared_ptr<engine::AudioClip>> seClipCache;
};

} // namespace mivora::audio
