/*
 * Reads the review address from the link settings on each call and hands it to the engine's URL
 * opener, unless it is empty.
 */
#include "title/ReviewManager.h"

#include "engine/UrlOpener.h"
#include "sharing/LinkSettings.h"

#include <string>

namespace mivora::title {

ReviewManager& ReviewManager::Instance() {
    static ReviewManager instance;
    return instance;
}

void ReviewManager::Open() {
    std::string url = sharing::LinkSettings::Read().ReviewUrl();
    if (url.empty()) {
        return; // no store page to review on
    }
    engine::UrlOpener::OpenURL(url);
}

} // namespace mivora::title
