#pragma once

#include "rx/Observable.h"

namespace mivora::ads {

// The rewarded video of the app's second ad network, shown between the last question and the
// result. The network starts itself with the app (see the game id), so nothing here needs a
// start-up call.
class VideoAds {
public:
    // The second network's id for this app, and the placement the app shows.
    static constexpr const char* GameId = "3658412";
    static constexpr const char* Placement = "video";

    static VideoAds& Instance();

    // Cold: each subscription shows a video if the network has one ready and delivers once it
    // has ended, however it ended (watched, skipped or failed); otherwise it delivers after
    // 200 ms without showing anything. A video once started plays to its end.
    rx::CompletionStream RequestAsObservable();

private:
    VideoAds() = default;
};

} // namespace mivora::ads
