#include "platform/ads/AdNetworkHost.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdService.h"

namespace mivora::platform::ads {

engine::Ref<AdNetworkHost> AdNetworkHost::current;

AdNetworkHost::AdNetworkHost() = default;
AdNetworkHost::~AdNetworkHost() = default;

AdNetworkHost* AdNetworkHost::Current() {
    return current.Get();
}

void AdNetworkHost::Awake() {
    current = engine::Ref<AdNetworkHost>(this);
    if (!network_) {
        return;
    }
    // The video network starts itself with the app, from the game id in the app's settings.
    videos_ = std::make_unique<VideoAdService>(network_);
    videos_->Initialize(videoGameId_);
}

void AdNetworkHost::OnDestroy() {
    // This host counts as destroyed by now, so if it was the current one, none is found.
    if (!current.Get()) {
        current.Reset();
    }
    videos_.reset();
}

} // namespace mivora::platform::ads
