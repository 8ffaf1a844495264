/*
 * Runs a banner through load, display and removal on top of an ad network. LoadAd asks for a fill,
 * Filled puts the strip up and raises the event, and Destroy takes it down. A handle of 0 means no
 * strip is up.
 */
#include "platform/ads/BannerAd.h"

namespace mivora::platform::ads {

std::shared_ptr<BannerAd> BannerAd::Create(std::shared_ptr<AdNetwork> network, std::string unitId,
                                           AdNetwork::Positions position) {
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<BannerAd>(new BannerAd(std::move(network), std::move(unitId), position));
}

BannerAd::BannerAd(std::shared_ptr<AdNetwork> network, std::string unitId, AdNetwork::Positions position)
    : network_(std::move(network)), unitId_(std::move(unitId)), position_(position) {}

BannerAd::~BannerAd() {
    Destroy();
}

void BannerAd::LoadAd(const AdRequest&) {
    if (destroyed_ || loading_) {
        return;
    }
    loading_ = true;
    // A pending load does not keep the banner alive; if it is gone, the answer is dropped.
    std::weak_ptr<BannerAd> weak = weak_from_this();
    network_->Fill(AdNetwork::Formats::Banner, unitId_, [weak](const AdNetwork::FillResult& result) {
        if (auto self = weak.lock()) {
            self->Filled(result);
        }
    });
}

void BannerAd::Filled(const AdNetwork::FillResult& result) {
    // Cleared before the events, so a handler may start the next load.
    loading_ = false;
    if (destroyed_) {
        return;
    }
    if (!result.filled) {
        onAdFailedToLoad.Emit(result.error);
        return;
    }
    // A reload replaces the strip on screen instead of stacking a second one.
    if (handle_ != 0) {
        network_->RemoveBanner(handle_);
    }
    handle_ = network_->PresentBanner(unitId_, position_);
    onAdLoaded.Emit();
}

void BannerAd::Destroy() {
    destroyed_ = true;
    if (handle_ != 0) {
        network_->RemoveBanner(handle_);
        handle_ = 0;
    }
}

} // namespace mivora::platform::ads
