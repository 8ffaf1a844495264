#include "platform/web/LatePackBridge.h"

#include "engine/LateAssets.h"
#include "engine/Log.h"
#include "engine/sdl/Fonts.h"

#include <emscripten.h>

namespace mivora::platform::web {

namespace {

EM_JS(void, ShowWaiting, (const char* packs), {
    if (Module.mivoraWaiting) {
        Module.mivoraWaiting(UTF8ToString(packs).split("\n").filter(function(name) { return name; }));
    }
});

void ListenOnce() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    engine::LateAssets::OnWaiting([](const std::vector<std::string>& packs) {
        std::string names;
        for (const std::string& pack : packs) {
            names += pack + "\n";
        }
        ShowWaiting(names.c_str());
    });
}

// The title's small fonts and the whole ones that replace them.
int FontsComing() {
    int coming = 0;
    for (const char* font : {"Fonts/Title/NotoSansCJK-Regular", "Fonts/Title/NotoSansCJK-Bold",
                             "Fonts/NotoSansCJK-Regular", "Fonts/NotoSansCJK-Bold"}) {
        coming += engine::LateAssets::IsPending(font) ? 1 : 0;
    }
    return coming;
}

} // namespace

std::vector<std::string> LatePackBridge::Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

void LatePackBridge::Expect(const std::string& name, const std::string& scenes, const std::string& paths) {
    ListenOnce();
    engine::LateAssets::Expect({name, Lines(paths), Lines(scenes)});
}

void LatePackBridge::Arrived(const std::string& name) {
    int fontsComing = FontsComing();
    engine::LateAssets::Arrived(name);
    // Fonts are looked for again from the next text drawn on: the title's once they are in (a
    // text drawn before them found none), the whole ones in place of the title's later.
    if (FontsComing() < fontsComing) {
        engine::sdl::Fonts::Shared().Reopen();
    }
    engine::Log::Info("Resources arrived: " + name);
}

} // namespace mivora::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void mivora_pack_expect(const char* name, const char* scenes, const char* paths) {
    mivora::platform::web::LatePackBridge::Expect(name, scenes, paths);
}

EMSCRIPTEN_KEEPALIVE void mivora_pack_arrived(const char* name) {
    mivora::platform::web::LatePackBridge::Arrived(name);
}
}
