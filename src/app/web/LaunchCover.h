#pragma once

namespace mivora::app {
class Application;
}

namespace mivora::app::web {

// The page's launch screen covers the canvas while the app starts. Nothing is drawn under it:
// each drawn frame costs the browser a copy of the canvas, and the frames of the way to the
// first screen (scenes waiting for their resources, built, changed) would be seen by nobody.
// The cover is lifted once a scene has started and no change of scene is under way, and the page
// takes its launch screen away after the frame that drew that screen: the user sees the launch
// screen, then the title, with no empty canvas in between.
class LaunchCover {
public:
    static void Attach(Application* application);
    // After each frame.
    static void Follow();
    // The first screen is drawn: the page may show it.
    static bool Shown();
};

} // namespace mivora::app::web
