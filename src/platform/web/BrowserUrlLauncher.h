#pragma once

#include "engine/UrlOpener.h"

namespace mivora::platform::web {

// Opens an address, already checked by the URL opener's scheme rule, in a new browser tab.
// Browsers open tabs only shortly after a tap, which is when the app asks.
class BrowserUrlLauncher : public engine::UrlOpener::Launcher {
public:
    bool Launch(const std::string& url) override;
};

} // namespace mivora::platform::web
