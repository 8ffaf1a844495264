#pragma once

#include <string>

namespace mivora::app {
class Application;
}

namespace mivora::app::web {

// What a browser test needs to find its way around a page that is one canvas: where an
// object is on the page, by the same names and partial paths as the automation scripts, so
// the test can tap there with real touch events. It only reads.
class BrowserAutomation {
public:
    static void Attach(Application* application);
    // {"x":..,"y":..} — the centre in CSS pixels of the canvas — or {"error":".."}.
    static std::string Locate(const std::string& target);
    // Frames run so far; the frame loop counts them.
    static long Frames();
    static void CountFrame();
};

} // namespace mivora::app::web
