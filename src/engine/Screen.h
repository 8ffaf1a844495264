#pragma once

#include "engine/Signal.h"

namespace mivora::engine {

// The size of the screen in pixels: the window's drawable area or the offscreen surface. The
// backend keeps it current; without one it is the reference 640 x 1136.
class Screen {
public:
    static int Width();
    static int Height();
    // Announces a new size through SizeChanged, at once, so whatever fits itself to the screen
    // does so before the frame that reports the size hit-tests or draws.
    static void SetSize(int width, int height);
    // Emitted after the size really changed; the handlers read Width() and Height().
    static Signal<>& SizeChanged();
};

} // namespace mivora::engine
