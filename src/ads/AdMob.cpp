/*
 * Runs the banner, interstitial and rewarded video of one ad network from a single component.
 * Start takes the network from the current host and creates the full-screen ads; without a network
 * these stay null, and the other methods check for that. A request either shows a loaded ad and
 * delivers after its close, or delivers through the short timer, so a subscriber waiting on it can
 * go on in both cases.
 */
#include "ads/AdMob.h"

#include "ads/AdDelivery.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/Log.h"
#include "engine/NamedInstance.h"
#include "masterdata/Constant.h"
#include "platform/ads/AdNetworkHost.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/FullScreenAd.h"

namespace mivora::ads {

using masterdata::Constant;
using platform::ads::AdNetwork;
using platform::ads::AdRequest;
using platform::ads::BannerAd;
using platform::ads::FullScreenAd;

engine::Ref<AdMob> AdMob::instance;

AdMob* AdMob::Instance() {
    return engine::NamedInstance::Resolve(instance, ObjectName);
}

void AdMob::Start() {
    platform::ads::AdNetworkHost* host = platform::ads::AdNetworkHost::Current();
    network = host ? host->Network() : nullptr;
    if (!network) {
        return;
    }
    network->Initialize(Constant::AdAppId);
    interstitial = FullScreenAd::Create(network, AdNetwork::Formats::Interstitial, Constant::AdInterstitial);
    // Left null when the network has no such format; LoadVideo and the video request both test for
    // it.
    if (network->Offers(AdNetwork::Formats::RewardedVideo)) {
        rewardBasedVideo =
            FullScreenAd::Create(network, AdNetwork::Formats::RewardedVideo, Constant::AdVideoId);
    }
    // The first load happens here; later ones follow a close, so a request normally finds an ad
    // already loaded.
    LoadInterstitial();
}

void AdMob::OnDestroy() {
    // The banner goes with the object that owns it; ads on screen end through their network.
    if (bannerView) {
        bannerView->Destroy();
    }
}

void AdMob::RequestBanner() {
    if (!network) {
        return;
    }
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView = BannerAd::Create(network, Constant::AdBannerId, AdNetwork::Positions::Bottom);
    bannerView->LoadAd(AdRequest{});
}

void AdMob::UnLoadBanner() {
    if (bannerView) {
        bannerView->Destroy();
    }
}

bool AdMob::IsBannerShown() const {
    return bannerView && bannerView->IsShown();
}

void AdMob::LoadInterstitial() {
    if (interstitial) {
        interstitial->LoadAd(AdRequest{});
    }
}

rx::CompletionStream AdMob::RequestInterstitial() {
    // The stream can be subscribed to after this component is destroyed. IfAlive then calls the
    // second function, which delivers without touching the component.
    return rx::Create<rx::Unit>(engine::IfAlive(
        this,
        [](AdMob& adMob, rx::ObserverPtr<rx::Unit> sink) {
            // A shared copy, so the ad stays valid through this call whatever happens to the
            // member.
            std::shared_ptr<FullScreenAd> ad = adMob.interstitial;
            if (!ad || !ad->IsLoaded()) {
                // Nothing is loading because of this: the next interstitial loads only after a close.
                return AdDelivery::DeliverWithoutAd(sink);
            }
            // Only the request that shows the ad listens for its close, and only for that close.
            auto loadNext = engine::IfAlive(&adMob, [](AdMob& live) { live.LoadInterstitial(); });
            // Connected before Show, so that a close reported while Show is still running is not
            // missed.
            AdDelivery::OnNextClose(ad, [loadNext, sink] {
                // Loading starts before the subscriber is told, so its reaction cannot delay the
                // next ad. If the component has gone by then, the load is skipped but the sink
                // still gets its value.
                loadNext();
                AdDelivery::Deliver(sink);
            });
            ad->Show();
            return rx::Disposable();
        },
        &AdDelivery::DeliverWithoutAd));
}

void AdMob::LoadVideo() {
    if (!rewardBasedVideo) {
        return;
    }
    rewardBasedVideo->LoadAd(AdRequest{});
    // Records that a load was asked for, not that it succeeded; the request below relies on
    // IsLoaded instead.
    isLoadVideo = true;
}

rx::CompletionStream AdMob::RequestRewardBasedVideo() {
    return rx::Create<rx::Unit>(engine::IfAlive(
        this,
        [](AdMob& adMob, rx::ObserverPtr<rx::Unit> sink) {
            std::shared_ptr<FullScreenAd> ad = adMob.rewardBasedVideo;
            if (!ad || !ad->IsLoaded()) {
                // Logs the state of the ad, or "none" when there is no video object, to tell the
                // two reasons for showing nothing apart.
                engine::Log::Info("RewardBasedVideo: " + (ad ? ad->Describe() : std::string("none")));
                return AdDelivery::DeliverWithoutAd(sink);
            }
            // Unlike the interstitial, a closed video does not load the next one.
            AdDelivery::OnNextClose(ad, [sink] { AdDelivery::Deliver(sink); });
            ad->Show();
            // The loaded video is now used up, and LoadVideo must be called again before another
            // can be shown.
            adMob.isLoadVideo = false;
            return rx::Disposable();
        },
        [](rx::ObserverPtr<rx::Unit> sink) {
            engine::Log::Info("RewardBasedVideo: none");
            return AdDelivery::DeliverWithoutAd(sink);
        }));
}

} // namespace mivora::ads
