/*
 * Keeps one rewarded video loaded and hands it out. Initialize creates the ad and starts the first
 * load, IsReady polls it and restarts a failed load, and Show presents it, then queues the next
 * load when it closes. Results go through the frame scheduler, so a callback never runs inside
 * Show itself.
 */
#include "platform/ads/VideoAdService.h"

#include "platform/ads/AdNetworkHost.h"
#include "platform/ads/FullScreenAd.h"
#include "rx/FrameScheduler.h"

namespace mivora::platform::ads {

VideoAdService::VideoAdService(std::shared_ptr<AdNetwork> network) : network_(std::move(network)) {}

VideoAdService::~VideoAdService() = default;

void VideoAdService::Initialize(const std::string& gameId) {
    // A repeated call changes nothing, and an empty id or a network without rewarded videos leaves
    // the service uninitialised, with video_ null.
    if (IsInitialized() || gameId.empty() || !network_->Offers(AdNetwork::Formats::RewardedVideo)) {
        return;
    }
    gameId_ = gameId;
    video_ =
        FullScreenAd::Create(network_, AdNetwork::Formats::RewardedVideo, gameId_ + "/" + DefaultPlacement);
    Load();
}

void VideoAdService::Load() {
    video_->LoadAd(AdRequest{});
}

bool VideoAdService::IsReady() {
    return IsReady(DefaultPlacement);
}

bool VideoAdService::IsReady(const std::string& placement) {
    if (!video_ || placement != DefaultPlacement) {
        return false;
    }
    if (video_->State() == FullScreenAd::States::Failed) {
        Load();
    }
    return video_->IsLoaded();
}

void VideoAdService::Show(const std::string& placement, ShowOptions options) {
    // Taken here because the close handler may run on another thread, where Current() should not
    // be relied on.
    rx::FrameScheduler* scheduler = &rx::FrameScheduler::Current();
    auto callback = std::move(options.resultCallback);
    if (!video_ || placement != DefaultPlacement || !video_->IsLoaded()) {
        scheduler->Post([callback] {
            if (callback) {
                callback(AdNetwork::ShowResults::Failed);
            }
        });
        return;
    }
    // Connect returns the handle only after the handler exists, so both share this holder, which
    // is filled in afterwards. The weak pointer keeps the video from owning itself through its own
    // event.
    auto connection = std::make_shared<AdEvent<AdNetwork::ShowResults>::Connection>();
    std::weak_ptr<FullScreenAd> weak = video_;
    // The network may close on its own thread: the result and the next load both happen on the
    // main thread.
    *connection =
        video_->onAdClosed.Connect([scheduler, callback, connection, weak](AdNetwork::ShowResults result) {
            scheduler->Post([callback, connection, weak, result] {
                if (auto video = weak.lock()) {
                    // Disconnecting first stops this handler from answering for a later show.
                    video->onAdClosed.Disconnect(*connection);
                    video->LoadAd(AdRequest{});
                }
                if (callback) {
                    callback(result);
                }
            });
        });
    video_->Show();
}

VideoAdService* VideoAdService::Current() {
    AdNetworkHost* host = AdNetworkHost::Current();
    return host ? host->Videos() : nullptr;
}

} // namespace mivora::platform::ads
