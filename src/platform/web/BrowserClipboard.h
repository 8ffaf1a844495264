#pragma once

#include "engine/Clipboard.h"

namespace mivora::platform::web {

// The browser's clipboard. Writing is asynchronous and may be refused (no recent tap, no
// permission); a refusal shows in the browser's console, never on the screen.
class BrowserClipboard : public engine::Clipboard::Target {
public:
    bool SetText(const std::string& text) override;
};

} // namespace mivora::platform::web
