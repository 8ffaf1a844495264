#pragma once

#include "rx/Observable.h"

#include <string>

namespace mivora::framework {

// A scene is built only when every resource it shows is there, never with a hole in it. While
// its packs are still downloading the screen stays as it is (covered by a transition, or the
// page's launch screen before the first scene) and the host shows how far the download is.
class LateAssetsWait {
public:
    // Completes at once when nothing is missing for the scene, else once its packs are in.
    static rx::CompletionStream For(const std::string& sceneName);
};

} // namespace mivora::framework
