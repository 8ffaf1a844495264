#pragma once

#include "platform/ads/AdNetwork.h"

#include <functional>
#include <memory>
#include <string>

namespace mivora::platform::ads {

class FullScreenAd;

// The second network's rewarded videos: once initialised with its game id it keeps a video
// of its default placement loaded by itself, and after each show it loads the next one. Show
// results arrive on the main thread. Main thread only.
class VideoAdService {
public:
    static constexpr const char* DefaultPlacement = "video";

    struct ShowOptions {
        // Runs once on the main thread with how the video ended.
        std::function<void(AdNetwork::ShowResults)> resultCallback;
    };

    explicit VideoAdService(std::shared_ptr<AdNetwork> network);
    ~VideoAdService();
    VideoAdService(const VideoAdService&) = delete;
    VideoAdService& operator=(const VideoAdService&) = delete;

    void Initialize(const std::string& gameId);
    bool IsInitialized() const { return !gameId_.empty(); }
    const std::string& GameId() const { return gameId_; }

    // Whether a video of the default placement (or of `placement`) can be shown now. After a
    // failed load, asking starts the next attempt, so a network that had nothing earlier can
    // have something later.
    bool IsReady();
    bool IsReady(const std::string& placement);
    // Shows the video; a placement that is not ready reports Failed (on a later frame).
    void Show(const std::string& placement, ShowOptions options);

    // The service of the ad network installed for the running app, or none.
    static VideoAdService* Current();

private:
    void Load();

    std::shared_ptr<AdNetwork> network_;
    std::string gameId_;
    std::shared_ptr<FullScreenAd> video_;
};

} // namespace mivora::platform::ads
