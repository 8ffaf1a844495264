#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/web/BrowserAutomation.h"
#include "app/web/LaunchCover.h"
#include "app/web/PageLifecycle.h"
#include "app/web/PageMotion.h"
#include "app/web/PageSemantics.h"
#include "app/web/PageZoom.h"
#include "engine/Clipboard.h"
#include "engine/ImageDecoder.h"
#include "engine/UrlOpener.h"
#include "engine/sdl/CaptureWriter.h"
#include "engine/sdl/Host.h"
#include "platform/android/DesktopHost.h"
#include "platform/web/BrowserCaptureWriter.h"
#include "platform/web/BrowserClipboard.h"
#include "platform/web/BrowserDesktopHost.h"
#include "platform/web/BrowserImageDecoder.h"
#include "platform/web/BrowserUrlLauncher.h"
#include "userdata/Database.h"

#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

// The page's program: boots the app once, then hands one frame at a time to the browser's
// animation frames. main returns at once; the page keeps the program alive.

namespace {

using mivora::app::Application;
namespace web = mivora::platform::web;
namespace page = mivora::app::web;

// Kept for the whole life of the page; the browser ends it.
struct Page {
    std::unique_ptr<Application> app;
    web::BrowserUrlLauncher launcher;
    web::BrowserClipboard clipboard;
    web::BrowserCaptureWriter captures;
    web::BrowserImageDecoder pictures;
};

Page& ThePage() {
    static Page* page = new Page();
    return *page;
}

EM_JS(int, ViewportWidth, (),
      { return Math.max(1, Math.round(Module.canvas.getBoundingClientRect().width)); });
EM_JS(int, ViewportHeight, (),
      { return Math.max(1, Math.round(Module.canvas.getBoundingClientRect().height)); });
EM_JS(void, PersistData, (), { Module.mivoraPersist(false); });
EM_JS(int, SavedDataUnread, (), { return Module.mivoraStorageFailed() ? 1 : 0; });
EM_JS(void, ShowStopped, (const char* why), {
    if (Module.mivoraStopped) {
        Module.mivoraStopped(UTF8ToString(why));
    }
});

void Stop(const std::string& why) {
    emscripten_cancel_main_loop();
    PersistData();
    ShowStopped(why.c_str());
}

void Frame() {
    try {
        // Nothing moves and nothing happened: the picture on the canvas stands as it is. The data
        // folder is still written back: a file can change between frames (the screenshot's
        // encoder finishes on its own), and a resting page runs no frame to notice it.
        if (!ThePage().app->GetHost().FrameDue()) {
            PersistData();
            return;
        }
        bool goOn = ThePage().app->StepFrame();
        page::BrowserAutomation::CountFrame();
        page::LaunchCover::Follow();
        page::PageSemantics::Follow();
        PersistData();
        if (!goOn) {
            Stop("The app has ended.");
        }
    } catch (const std::exception& e) {
        Stop(std::string("The app stopped by an unexpected error: ") + e.what());
    }
}

} // namespace

int main() {
    mivora::app::Options options;
    options.dataDir = "/mivora-data";
    options.assetsDir = "/assets";
    options.windowWidth = ViewportWidth();
    options.windowHeight = ViewportHeight();
    options.windowSizeGiven = true;
    options.savedDataUnread = SavedDataUnread() != 0;
    options.reducedMotion = page::PageMotion::Reduced();

    Page& page = ThePage();
    mivora::engine::ImageDecoder::Install(&page.pictures);
    page.app = std::make_unique<Application>(options);
    if (!page.app->Boot()) {
        ShowStopped("The app could not start.");
        return 1;
    }
    // The user is read now, while the title's resources are most often still on their way,
    // instead of in the title's first frame (the store is kept for the run, so the title finds
    // it read). The cloud client starts after the common scene and reads its outbox once the
    // start is over.
    mivora::userdata::Database{}.UUser();
    mivora::engine::UrlOpener::Install(&page.launcher);
    mivora::engine::Clipboard::Install(&page.clipboard);
    mivora::engine::sdl::CaptureWriter::Install(&page.captures);
    mivora::platform::android::DesktopHost::Current(std::make_shared<web::BrowserDesktopHost>());
    page::BrowserAutomation::Attach(page.app.get());
    page::PageLifecycle::Attach(page.app.get());
    page::LaunchCover::Attach(page.app.get());
    page::PageSemantics::Attach(page.app.get());
    page::PageMotion::Attach(page.app.get());
    page::PageZoom::Attach(page.app.get());
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
