#pragma once

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdRequest.h"

#include <memory>
#include <string>

namespace mivora::platform::ads {

// A banner strip of the standard size at an edge of the screen. It shows itself once its ad
// has loaded, and is gone for good once destroyed (a load still under way then shows nothing).
// Main thread only.
class BannerAd : public std::enable_shared_from_this<BannerAd> {
public:
    // The strip's height in layout units of the 640-wide canvas; it spans the whole width.
    static constexpr float StandardHeight = 100.0f;

    static std::shared_ptr<BannerAd> Create(std::shared_ptr<AdNetwork> network, std::string unitId,
                                            AdNetwork::Positions position);
    ~BannerAd();

    void LoadAd(const AdRequest& request);
    void Destroy();
    bool IsShown() const { return handle_ != 0; }
    bool IsDestroyed() const { return destroyed_; }
    const std::string& UnitId() const { return unitId_; }

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;

private:
    BannerAd(std::shared_ptr<AdNetwork> network, std::string unitId, AdNetwork::Positions position);
    void Filled(const AdNetwork::FillResult& result);

    std::shared_ptr<AdNetwork> network_;
    std::string unitId_;
    AdNetwork::Positions position_;
    int handle_ = 0;
    bool loading_ = false;
    bool destroyed_ = false;
};

} // namespace mivora::platform::ads
