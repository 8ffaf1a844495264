#pragma once

#include "engine/Scene.h"

namespace mivora::scenes {

// The home screen: logo and animals, the play button, the help button with its four links in a
// row along the top, the play-guide window over its blocker and the review dialog. The bottom
// strip stays free for the banner.
class TitleSceneLayout {
public:
    static void Build(engine::Scene scene);
};

} // namespace mivora::scenes
