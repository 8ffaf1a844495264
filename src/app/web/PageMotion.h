#pragma once

namespace mivora::app {
class Application;
}

namespace mivora::app::web {

// The browser's wish for calmer screens (prefers-reduced-motion, which the system's setting sets):
// read before the app boots, and followed while it runs, so a change in the settings takes effect
// at the next motion.
class PageMotion {
public:
    static bool Reduced();
    static void Attach(Application* application);
    static void Follow(bool reduced);
};

} // namespace mivora::app::web
