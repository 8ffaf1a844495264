#include "engine/sdl/XdgUrlLauncher.h"

#include "engine/Log.h"
#include "engine/sdl/Process.h"

namespace mivora::engine::sdl {

bool XdgUrlLauncher::Launch(const std::string& url) {
    std::string error;
    // The URL is one argument; its allowed scheme means it starts with a letter, never a dash.
    if (!Process::Spawn({"xdg-open", url}, &error)) {
        Log::Warning("OpenURL failed: " + url + ": " + error);
        return false;
    }
    Log::Info("OpenURL: " + url);
    return true;
}

} // namespace mivora::engine::sdl
