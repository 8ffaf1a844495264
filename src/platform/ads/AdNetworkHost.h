#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace mivora::platform::ads {

class AdNetwork;
class VideoAdService;

// Keeps the running app's ad network and its video service for as long as its object lives
// (the app puts it on a scene object that stays loaded). The ad SDKs reach the network through
// Current(); with no host, they have no ads and say so by never being ready.
class AdNetworkHost : public engine::Component {
public:
    // Both set by whoever builds the object, before it wakes.
    void Network(std::shared_ptr<AdNetwork> network) { network_ = std::move(network); }
    std::shared_ptr<AdNetwork> Network() const { return network_; }
    void VideoGameId(std::string gameId) { videoGameId_ = std::move(gameId); }

    // The second network's service; none before the host woke or without a network.
    VideoAdService* Videos() const { return videos_.get(); }

    // The host that woke last and still lives.
    static AdNetworkHost* Current();

    AdNetworkHost();
    ~AdNetworkHost() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<AdNetworkHost> current;
    std::shared_ptr<AdNetwork> network_;
    std::string videoGameId_;
    std::unique_ptr<VideoAdService> videos_;
};

} // namespace mivora::platform::ads
