#pragma once

namespace mivora::engine {

// The size of the screen in pixels: the window's drawable area or the offscreen surface. The
// backend keeps it current; without one it is the reference 640 x 1136.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

} // namespace mivora::engine
