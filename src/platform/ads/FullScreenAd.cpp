/*
 * Moves one full-screen ad through its states and raises an event at each step. LoadAd leads to
 * Filled, Show leads to Closed, and a call that does not fit the current state is dropped. The
 * state is atomic because the closing report may come from another thread.
 */
#include "platform/ads/FullScreenAd.h"

namespace mivora::platform::ads {

std::shared_ptr<FullScreenAd> FullScreenAd::Create(std::shared_ptr<AdNetwork> network,
                                                   AdNetwork::Formats format, std::string unitId) {
    return std::shared_ptr<FullScreenAd>(new FullScreenAd(std::move(network), format, std::move(unitId)));
}

FullScreenAd::FullScreenAd(std::shared_ptr<AdNetwork> network, AdNetwork::Formats format, std::string unitId)
    : network_(std::move(network)), format_(format), unitId_(std::move(unitId)) {}

void FullScreenAd::LoadAd(const AdRequest&) {
    // One copy serves both comparisons, as the closing thread may change the state between two
    // reads.
    States state = state_;
    if (state == States::Loading || state == States::Showing) {
        return;
    }
    state_ = States::Loading;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    network_->Fill(format_, unitId_, [weak](const AdNetwork::FillResult& result) {
        if (auto self = weak.lock()) {
            self->Filled(result);
        }
    });
}

void FullScreenAd::Filled(const AdNetwork::FillResult& result) {
    if (state_ != States::Loading) {
        return;
    }
    // Set before the events, so a handler of onAdLoaded can call Show at once.
    state_ = result.filled ? States::Loaded : States::Failed;
    if (result.filled) {
        onAdLoaded.Emit();
    } else {
        onAdFailedToLoad.Emit(result.error);
    }
}

void FullScreenAd::Show() {
    if (state_ != States::Loaded) {
        return;
    }
    // Must come before Present: a network may report the close inside that call, and Closed
    // accepts it only in the Showing state.
    state_ = States::Showing;
    onAdOpening.Emit();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    network_->Present(format_, unitId_, [weak](AdNetwork::ShowResults result) {
        if (auto self = weak.lock()) {
            self->Closed(result);
        }
    });
}

void FullScreenAd::Closed(AdNetwork::ShowResults result) {
    // Only the ad on screen can close, and only once, whichever thread reports it.
    States expected = States::Showing;
    // The exchange succeeds for one caller only. A second report finds Closed instead of Showing
    // and raises nothing.
    if (state_.compare_exchange_strong(expected, States::Closed)) {
        onAdClosed.Emit(result);
    }
}

const char* FullScreenAd::StatesName(States value) {
    switch (value) {
    case States::Empty:
        return "Empty";
    case States::Loading:
        return "Loading";
    case States::Loaded:
        return "Loaded";
    case States::Failed:
        return "Failed";
    case States::Showing:
        return "Showing";
    case States::Closed:
        return "Closed";
    }
    return "?";
}

std::string FullScreenAd::Describe() const {
    return std::string(AdNetwork::FormatsName(format_)) + " " + unitId_ + " " + StatesName(state_);
}

} // namespace mivora::platform::ads
