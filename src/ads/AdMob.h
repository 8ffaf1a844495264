#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "rx/Observable.h"

#include <memory>

namespace mivora::platform::ads {
class AdNetwork;
class BannerAd;
class FullScreenAd;
} // namespace mivora::platform::ads

namespace mivora::ads {

// The banner and the interstitial (and a rewarded video nothing asks for) of the app's main ad
// network. Its object lives from start-up on: the first frame starts the network and loads
// the first interstitial. Every request works, and ends, without an ad too.
class AdMob : public engine::Component {
public:
    static constexpr const char* ObjectName = "AdMob";

    // The component on the object named "AdMob", looked up again whenever the one found before
    // was destroyed; none when no such object is loaded.
    static AdMob* Instance();

    // True after LoadVideo asked for a rewarded video, false again once one was shown.
    bool IsLoadVideo() const { return isLoadVideo; }

    // A new banner at the bottom of the screen; it shows itself once loaded. A banner still up
    // from before is taken down, so no strip is ever left on screen without a way to remove it.
    void RequestBanner();
    // Takes the banner down; the reference stays, but shows nothing again.
    void UnLoadBanner();
    // Whether a banner is on screen now (loaded, shown and not taken down).
    bool IsBannerShown() const;

    void LoadInterstitial();
    // Cold: each subscription shows the interstitial if one is loaded and delivers on the main
    // thread once the user has closed it (the next one starts loading then), or delivers after
    // 200 ms without showing anything. Disposing the subscription never takes an ad down.
    rx::CompletionStream RequestInterstitial();

    // The rewarded-video pair of the same network. Without a rewarded-video object (a network
    // that has none), LoadVideo does nothing and a request delivers after 200 ms.
    void LoadVideo();
    rx::CompletionStream RequestRewardBasedVideo();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Ref<AdMob> instance;
    bool isLoadVideo = false;
    std::shared_ptr<platform::ads::AdNetwork> network;
    std::shared_ptr<platform::ads::BannerAd> bannerView;
    std::shared_ptr<platform::ads::FullScreenAd> interstitial;
    std::shared_ptr<platform::ads::FullScreenAd> rewardBasedVideo;
};

} // namespace mivora::ads
