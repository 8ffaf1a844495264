#pragma once

#include "engine/Clipboard.h"

namespace mivora::engine::sdl {

// The window system's clipboard.
class SdlClipboard : public Clipboard::Target {
public:
    bool SetText(const std::string& text) override;
};

} // namespace mivora::engine::sdl
