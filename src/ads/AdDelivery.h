#pragma once

#include "rx/Observable.h"

#include <functional>
#include <memory>

namespace mivora::platform::ads {
class FullScreenAd;
}

namespace mivora::ads {

// How the ad requests end, shared by both networks' wrappers.
class AdDelivery {
public:
    // When no ad is ready, the flow goes on after this long, with nothing shown.
    static constexpr double NoAdSeconds = 0.2;

    // One empty value, then the end.
    static void Deliver(const rx::ObserverPtr<rx::Unit>& sink);
    // Delivers after NoAdSeconds on the main thread; the handle stops the timer.
    static rx::Disposable DeliverWithoutAd(rx::ObserverPtr<rx::Unit> sink);
    // Runs `work` once, on the main thread, when the ad next closes, whichever thread reports
    // the close. The handler removes itself first, so a later close of the same ad (after a
    // later show) never runs it again.
    static void OnNextClose(const std::shared_ptr<platform::ads::FullScreenAd>& ad,
                            std::function<void()> work);
};

} // namespace mivora::ads
