#pragma once

#include "engine/Scene.h"

namespace mivora::scenes {

// A small screen that shows the toolkit end to end: a Japanese title and description, a
// picture, and a button that changes the message and plays a sound.
class DemoScene {
public:
    static constexpr const char* Name = "Demo";
    static constexpr const char* TappedText = "タップありがとう！もう一度押しても大丈夫です。";
    static void Build(engine::Scene scene);
};

} // namespace mivora::scenes
