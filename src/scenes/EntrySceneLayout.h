#pragma once

#include "engine/Scene.h"

namespace mivora::scenes {

// The first scene the app opens: a plain cream screen whose controller hands over to the title.
class EntrySceneLayout {
public:
    static constexpr const char* Name = "Entry";
    static void Build(engine::Scene scene);
};

} // namespace mivora::scenes
