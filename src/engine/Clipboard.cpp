#include "engine/Clipboard.h"

#include "engine/Log.h"

namespace mivora::engine {

namespace {

Clipboard::Target*& CurrentTarget() {
    static Clipboard::Target* target = nullptr;
    return target;
}

} // namespace

bool Clipboard::SetText(const std::string& text) {
    if (Target* target = CurrentTarget()) {
        return target->SetText(text);
    }
    Log::Info("SetClipboardText: " + text);
    return true;
}

void Clipboard::Install(Target* target) {
    CurrentTarget() = target;
}

void Clipboard::Uninstall(Target* target) {
    if (CurrentTarget() == target) {
        CurrentTarget() = nullptr;
    }
}

} // namespace mivora::engine
