/*
 * Writes each request to the log instead of acting on it. Arguments pass through PrintableText
 * first, so shared text with line breaks stays on one log line.
 */
#include "platform/android/LoggingDesktopHost.h"

#include "engine/Log.h"
#include "platform/android/PrintableText.h"

namespace mivora::platform::android {

void LoggingDesktopHost::OpenUrl(const std::string& url) {
    engine::Log::Info("OpenURL: " + PrintableText::Of(url));
}

void LoggingDesktopHost::SetClipboardText(const std::string& text) {
    engine::Log::Info("SetClipboardText: " + PrintableText::Of(text));
}

void LoggingDesktopHost::OpenFile(const std::string& path) {
    engine::Log::Info("OpenFile: " + PrintableText::Of(path));
}

} // namespace mivora::platform::android
