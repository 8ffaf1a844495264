/*
 * Passes text to the browser's clipboard and returns before the write is done: true means that it
 * was begun, false that the page has no clipboard to write to.
 */
#include "platform/web/BrowserClipboard.h"

#include <emscripten.h>

namespace mivora::platform::web {

namespace {

EM_JS(int, WriteClipboardText, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        return 0;
    }
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn("Clipboard text not set: " + e);
    });
    return 1;
});

} // namespace

bool BrowserClipboard::SetText(const std::string& text) {
    return WriteClipboardText(text.c_str()) != 0;
}

} // namespace mivora::platform::web
