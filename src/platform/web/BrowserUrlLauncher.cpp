#include "platform/web/BrowserUrlLauncher.h"

#include "engine/Log.h"

#include <emscripten.h>

namespace mivora::platform::web {

namespace {

// The new tab gets no handle back to this page (noopener), so a page we open cannot steer ours.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

} // namespace

bool BrowserUrlLauncher::Launch(const std::string& url) {
    OpenInNewTab(url.c_str());
    engine::Log::Info("OpenURL: " + url);
    return true;
}

} // namespace mivora::platform::web
