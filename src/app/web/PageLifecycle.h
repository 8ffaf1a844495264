#pragma once

namespace mivora::app {
class Application;
}

namespace mivora::app::web {

// The page's life as the app needs to see it. Hidden (a tab behind another, a minimised
// browser, a page left or frozen): the sound holds, nothing is drawn, and the data folder is
// written to the browser's storage at once, so a finished diagnosis survives a page that never
// comes back. Shown again: sound and drawing go on. A rotation or a new page size gives the
// screen the canvas's new size, and everything fitted to the screen follows.
class PageLifecycle {
public:
    static void Attach(Application* application);
    static void Hidden(bool hidden);
    // Takes the canvas's size on the page when it differs from the screen's.
    static void FollowCanvasSize();
};

} // namespace mivora::app::web
