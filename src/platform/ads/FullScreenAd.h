#pragma once

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdRequest.h"

#include <atomic>
#include <memory>
#include <string>

namespace mivora::platform::ads {

// An interstitial or a rewarded video: loaded, then shown once, then closed; loading again
// makes it ready for the next show. Created, loaded and shown on the main thread; its closed
// event comes from the network's thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class States : int { Empty = 0, Loading, Loaded, Failed, Showing, Closed };

    static std::shared_ptr<FullScreenAd> Create(std::shared_ptr<AdNetwork> network, AdNetwork::Formats format,
                                                std::string unitId);

    // Ignored while a load is under way or the ad is on screen.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == States::Loaded; }
    // Puts a loaded ad on screen; does nothing otherwise.
    void Show();

    States State() const { return state_; }
    AdNetwork::Formats Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    // "Interstitial ca-app-pub-…/… Loaded", for logs.
    std::string Describe() const;
    static const char* StatesName(States value);

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<AdNetwork::ShowResults> onAdClosed;

private:
    FullScreenAd(std::shared_ptr<AdNetwork> network, AdNetwork::Formats format, std::string unitId);
    void Filled(const AdNetwork::FillResult& result);
    void Closed(AdNetwork::ShowResults result);

    std::shared_ptr<AdNetwork> network_;
    AdNetwork::Formats format_;
    std::string unitId_;
    std::atomic<States> state_{States::Empty};
};

} // namespace mivora::platform::ads
