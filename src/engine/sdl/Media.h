#pragma once

namespace mivora::engine::sdl {

// The desktop's media: pictures read through SDL_image, text through SDL_ttf, and screen
// captures written as PNG. None needs a screen, so all are installed for the rest of the run
// before anything is built: a scene made before the window opens, or a test without any screen,
// has its sprites and the real measures of its text. The page installs its own decoder and
// capture writer instead and never links this one.
class Media {
public:
    // Installing again changes nothing.
    static void Install();
};

} // namespace mivora::engine::sdl
