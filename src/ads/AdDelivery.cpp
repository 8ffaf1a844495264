/*
 * Ends an ad request with one value and completion, either after a short timer or once the ad has
 * closed. A close may come from another thread, so its handler just posts the remaining work to
 * the scheduler.
 */
#include "ads/AdDelivery.h"

#include "platform/ads/FullScreenAd.h"
#include "rx/FrameScheduler.h"
#include "rx/Timer.h"

#include <atomic>

namespace mivora::ads {

using platform::ads::AdNetwork;
using platform::ads::FullScreenAd;

void AdDelivery::Deliver(const rx::ObserverPtr<rx::Unit>& sink) {
    sink->OnNext(rx::Unit{});
    sink->OnCompleted();
}

rx::Disposable AdDelivery::DeliverWithoutAd(rx::ObserverPtr<rx::Unit> sink) {
    return rx::Timer(NoAdSeconds).Subscribe([sink](const std::int64_t&) { Deliver(sink); });
}

void AdDelivery::OnNextClose(const std::shared_ptr<FullScreenAd>& ad, std::function<void()> work) {
    // Taken here, on the main thread: the close may be reported where no scheduler is current.
    rx::FrameScheduler* scheduler = &rx::FrameScheduler::Current();
    // Shared, because Connect returns the id only after the handler has captured its holder.
    auto connection = std::make_shared<platform::ads::AdEvent<AdNetwork::ShowResults>::Connection>(0);
    auto fired = std::make_shared<std::atomic<bool>>(false);
    // Weak, because the ad's own event stores the handler: a strong reference would form a cycle.
    std::weak_ptr<FullScreenAd> weak = ad;
    *connection = ad->onAdClosed.Connect([scheduler, connection, fired, weak, work](AdNetwork::ShowResults) {
        // A second close reported before the posted work has disconnected the handler stops here.
        if (fired->exchange(true)) {
            return;
        }
        scheduler->Post([connection, weak, work] {
            if (auto live = weak.lock()) {
                live->onAdClosed.Disconnect(*connection);
            }
            work();
        });
    });
}

} // namespace mivora::ads
