#include "platform/web/BrowserDesktopHost.h"

#include "engine/Clipboard.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "platform/android/PrintableText.h"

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

// 2: shared with the picture, 1: shared as text (the picture was downloaded), 0: nothing could
// start, so the caller falls back to the download and the clipboard.
EM_JS(int, ShareWithBrowser, (const char* textPointer, const char* pathPointer), {
    if (!navigator.share) {
        return 0;
    }
    var text = UTF8ToString(textPointer);
    var path = UTF8ToString(pathPointer);
    var data = {text : text};
    if (path) {
        var name = path.substring(path.lastIndexOf("/") + 1);
        var file = new File([FS.readFile(path)], name, {
            type:
                "image/png"
        });
        if (navigator.canShare && navigator.canShare({files : [file]})) {
            data.files = [file];
        }
    }
    navigator.share(data).catch(function(e) { console.warn("Share sheet closed: " + e); });
    return data.files ? 2 : 1;
});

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
    switch (ShareWithBrowser(text.c_str(), path.c_str())) {
    case 2:
        engine::Log::Info("Share: the browser's share sheet with the picture");
        return;
    case 1:
        engine::Log::Info("Share: the browser's share sheet with the text; the picture is downloaded");
        if (!path.empty()) {
            OpenFile(path);
        }
        return;
    default:
        engine::Log::Info(
            "Share: no share sheet in this browser; the text is copied, the picture downloaded");
        DesktopHost::Share(text, path);
    }
}

} // namespace mivora::platform::web
