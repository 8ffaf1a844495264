#pragma once

#include "audio/SePlayer.h"
#include "rx/Observable.h"

namespace mivora::engine {
class Button;
}

namespace mivora::audio {

// Click streams of buttons. Each subscription listens on its own, so a stream subscribed twice
// delivers (and sounds) twice per click.
class ButtonExtensions {
public:
    // One value per click; never completes. Disposing the subscription stops listening.
    static rx::Observable<rx::Unit> OnClickAsObservable(engine::Button& button);
    // The same, with the effect played first on every click, before the subscriber sees it.
    // Nothing is throttled or filtered here: callers add that where they need it.
    static rx::Observable<rx::Unit> OnClickWithSe(engine::Button& button, SePlayer::SeTypes seType);
};

} // namespace mivora::audio
