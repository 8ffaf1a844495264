#pragma once

#include "engine/ImageDecoder.h"

#include <map>
#include <memory>
#include <string>

namespace mivora::platform::web {

// Pictures decoded by the browser: the page has each pack's pictures decoded off the main
// thread before it counts the pack as arrived (src/platform/web/pictures.js), and this takes
// a file's pixels from the page when a sprite is made. The page lets go of its copy then; the
// sprite caches load each path once, and a file asked for again while its sprite is alive gets
// that same sprite. Once that sprite is gone the pixels are too: asking again is an error in
// the log, never a wrong picture.
class BrowserImageDecoder : public engine::ImageDecoder {
public:
    std::shared_ptr<engine::Sprite> Load(const std::string& file, std::string path,
                                         std::string* error) override;
    bool ReadsAgain() const override { return false; }

private:
    std::map<std::string, std::weak_ptr<engine::Sprite>> handedOver_;
};

} // namespace mivora::platform::web
