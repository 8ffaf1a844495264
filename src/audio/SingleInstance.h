#pragma once

#include "engine/Entity.h"

namespace mivora::audio {

// What the two players share besides their by-name lookup (engine::NamedInstance): the
// audio source they cannot work without.
class SingleInstance {
public:
    static void RequireAudioSource(engine::Entity& entity);
};

} // namespace mivora::audio
