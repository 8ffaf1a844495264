#pragma once

namespace mivora::engine::sdl {

// Pictures through SDL_image and text through SDL_ttf. Neither needs a screen, so both are
// installed for the rest of the run before anything is built: a scene made before the window
// opens, or a test without any screen, has its sprites and the real measures of its text.
class Media {
public:
    // Installing again changes nothing.
    static void Install();
};

} // namespace mivora::engine::sdl
