/*
 * Passes text to the installed target and returns its result; with no target the text is logged
 * and the call reports success.
 */
#include "engine/Clipboard.h"

#include "engine/Installed.h"
#include "engine/Log.h"

namespace mivora::engine {

bool Clipboard::SetText(const std::string& text) {
    if (Target* target = Installed<Clipboard::Target>::Get()) {
        return target->SetText(text);
    }
    Log::Info("SetClipboardText: " + text);
    return true;
}

void Clipboard::Install(Target* target) {
    Installed<Clipboard::Target>::Install(target);
}

void Clipboard::Uninstall(Target* target) {
    Installed<Clipboard::Target>::Uninstall(target);
}

} // namespace mivora::engine
