#include "platform/web/BrowserDesktopHost.h"

#include "engine/Clipboard.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "platform/android/PrintableText.h"
#include "platform/android/SharedText.h"

#include <emscripten.h>

namespace mivora::platform::web {

namespace {

// The file is read from the page's file system (the data folder lives there), so nothing but
// our own files can be offered.
EM_JS(void, DownloadFile, (const char* path), {
    var file = UTF8ToString(path);
    var bytes = FS.readFile(file);
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {
        type:
            "image/png"
    }));
    link.download = file.substring(file.lastIndexOf("/") + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 60000);
});

// The page tries the share sheet with the picture, then with the text and the link, then copies
// them and saves the picture, and says which it began with: 2 the picture, 1 the text, 0 copied.
EM_JS(int, ShareInPage, (const char* text, const char* link, const char* path), {
    var how = Module.mivoraShare(UTF8ToString(text), UTF8ToString(link), UTF8ToString(path));
    return how == "picture" ? 2 : how == "text" ? 1 : 0;
});

const char* Began(int how) {
    switch (how) {
    case 2:
        return "the browser's share sheet with the picture";
    case 1:
        return "the browser's share sheet with the text";
    default:
        return "no share sheet; the text is copied and the picture saved";
    }
}

} // namespace

void BrowserDesktopHost::OpenUrl(const std::string& url) {
    engine::UrlOpener::OpenURL(url);
}

void BrowserDesktopHost::SetClipboardText(const std::string& text) {
    engine::Clipboard::SetText(text);
    engine::Log::Info("SetClipboardText: " + android::PrintableText::Of(text));
}

void BrowserDesktopHost::OpenFile(const std::string& path) {
    if (!engine::Files::Exists(path)) {
        engine::Log::Warning("OpenFile: no such file: " + android::PrintableText::Of(path));
        return;
    }
    DownloadFile(path.c_str());
    engine::Log::Info("OpenFile: " + android::PrintableText::Of(path));
}

void BrowserDesktopHost::Share(const std::string& text, const std::string& path) {
    android::SharedText::Parts parts = android::SharedText::Split(text);
    int how = ShareInPage(parts.message.c_str(), parts.link.c_str(), path.c_str());
    engine::Log::Info(std::string("Share: ") + Began(how) + (parts.link.empty() ? "" : ", with the link ") +
                      parts.link);
}

} // namespace mivora::platform::web
