#include "platform/web/BrowserImageDecoder.h"

#include "engine/Sprite.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mivora::platform::web {

namespace {

// 1 and the size of the decoded picture `file`, 0 when the page holds none for it.
EM_JS(int, PictureSize, (const char* file, int* width, int* height), {
    var picture = Module.mivoraPictures.get(UTF8ToString(file));
    if (!picture) {
        return 0;
    }
    HEAP32[width >> 2] = picture.width;
    HEAP32[height >> 2] = picture.height;
    return 1;
});

// Copies the picture's pixels to `into`, already in the sprites' order (blue, green, red, alpha
// bytes: one 0xAARRGGBB word each), and lets go of the page's copy.
EM_JS(void, TakePicture, (const char* file, void* into), {
    var name = UTF8ToString(file);
    HEAPU8.set(Module.mivoraPictures.get(name).bgra, into);
    Module.mivoraPictures.release(name);
});

} // namespace

std::shared_ptr<engine::Sprite> BrowserImageDecoder::Load(const std::string& file, std::string path,
                                                          std::string* error) {
    auto known = handedOver_.find(file);
    if (known != handedOver_.end()) {
        if (auto sprite = known->second.lock()) {
            return sprite;
        }
    }
    int width = 0;
    int height = 0;
    if (!PictureSize(file.c_str(), &width, &height)) {
        if (error) {
            *error = known != handedOver_.end() ? "its pixels were handed over already and released"
                                                : "the page has not decoded it";
        }
        return nullptr;
    }
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    TakePicture(file.c_str(), words.data());
    auto sprite = std::make_shared<engine::Sprite>(width, height, std::move(words), std::move(path));
    handedOver_[file] = sprite;
    return sprite;
}

} // namespace mivora::platform::web
