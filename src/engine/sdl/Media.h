#pragma once

namespace mivora::engine::sdl {

// Pictures through SDL_image. Reading them needs no screen, so the decoder is installed for the
// rest of the run before anything is built: a scene made before the window opens, or a test
// without any screen, has its sprites.
class Media {
public:
    // Installing again changes nothing.
    static void Install();
};

} // namespace mivora::engine::sdl
