#pragma once

#include <string>
#include <vector>

namespace mivora::platform::web {

// Where the page and engine::LateAssets meet: the page says which resource packs are still on
// their way and when each arrives (mivora_pack_expect, mivora_pack_arrived); the app's waits
// for them are handed to the page, which shows its progress bar while a scene waits.
class LatePackBridge {
public:
    // Splits the page's newline-separated lists; empty lines are dropped.
    static std::vector<std::string> Lines(const std::string& text);
    static void Expect(const std::string& name, const std::string& scenes, const std::string& paths);
    static void Arrived(const std::string& name);
};

} // namespace mivora::platform::web
