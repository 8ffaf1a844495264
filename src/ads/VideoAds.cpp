#include "ads/VideoAds.h"

#include "ads/AdDelivery.h"
#include "platform/ads/VideoAdService.h"

namespace mivora::ads {

using platform::ads::AdNetwork;
using platform::ads::VideoAdService;

VideoAds& VideoAds::Instance() {
    static VideoAds instance;
    return instance;
}

rx::CompletionStream VideoAds::RequestAsObservable() {
    return rx::Create<rx::Unit>([](rx::ObserverPtr<rx::Unit> sink) {
        VideoAdService* service = VideoAdService::Current();
        if (!service || !service->IsReady()) {
            return AdDelivery::DeliverWithoutAd(sink);
        }
        // The outcome is not looked at: every ending lets the flow go on.
        service->Show(Placement, {[sink](AdNetwork::ShowResults) { AdDelivery::Deliver(sink); }});
        return rx::Disposable();
    });
}

} // namespace mivora::ads
