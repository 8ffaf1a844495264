/*
 * Hands text to SDL's clipboard and turns a nonzero result into a logged warning and false.
 */
#include "engine/sdl/SdlClipboard.h"

#include "engine/Log.h"

#include <SDL.h>

namespace mivora::engine::sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Clipboard text not set: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace mivora::engine::sdl
