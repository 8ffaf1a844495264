#pragma once

#include "engine/Scene.h"

namespace mivora::engine {
class Entity;
}
namespace mivora::question {
class QuestionService;
}
namespace mivora::windows {
class MessageWindow;
}

namespace mivora::scenes {

// The question screen on the 640 x 1136 canvas: the progress bar at the top, the question frame
// under it, the three answer controls in the middle, the message window over everything, and
// the bottom strip left free for the banner.
class QuestionSceneLayout {
public:
    static constexpr const char* Name = "Question";
    static constexpr const char* CanvasName = "QuestionCanvas";

    static void Build(engine::Scene scene);

    // The pieces, so a test can build the diagnosis without the scene around it.
    static question::QuestionService* BuildDiagnosis(engine::Entity* canvas);
    static windows::MessageWindow* BuildMessageWindow(engine::Entity* canvas);
};

} // namespace mivora::scenes
