#pragma once

#include "engine/UrlOpener.h"

namespace mivora::engine::sdl {

// Opens URLs with the desktop's xdg-open, the URL passed as one argument (never through a shell).
class XdgUrlLauncher : public UrlOpener::Launcher {
public:
    bool Launch(const std::string& url) override;
};

} // namespace mivora::engine::sdl
