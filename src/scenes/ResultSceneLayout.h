#pragma once

#include "engine/Scene.h"

namespace mivora::scenes {

// The result screen: a festive ground with the result title and icon, a crowd of sixteen
// animals covering them until the reveal sends it off, the blinking tap message, the touch area
// that opens the detail, and the detail with the large picture, the description and the
// home and share buttons.
class ResultSceneLayout {
public:
    static constexpr const char* Name = "Result";
    static void Build(engine::Scene scene);
};

} // namespace mivora::scenes
