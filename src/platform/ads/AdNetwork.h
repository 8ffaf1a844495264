#pragma once

#include <functional>
#include <string>

namespace mivora::platform::ads {

// Where ads come from and where they are shown: the desktop's house ads, a network that never
// fills, or a test network. The ad objects (banner, full-screen ad, video service) keep the
// load/show lifecycle; a network only answers loads and puts ads on screen.
class AdNetwork {
public:
    enum class Formats : int { Banner = 0, Interstitial = 1, RewardedVideo = 2 };
    // How a full-screen ad ended: watched to its end, closed early, or it could not be shown.
    enum class ShowResults : int { Failed = 0, Skipped = 1, Finished = 2 };
    enum class Positions : int { Bottom = 0, Top = 1 };

    struct FillResult {
        bool filled = false;
        std::string error;
    };
    using FillCallback = std::function<void(const FillResult&)>;
    using ClosedCallback = std::function<void(ShowResults)>;

    static const char* FormatsName(Formats value);
    static const char* ShowResultsName(ShowResults value);

    virtual ~AdNetwork() = default;

    // The app's id, given once when the app starts its ads.
    virtual void Initialize(const std::string& appId) = 0;
    // Whether ads of this format exist on this network at all.
    virtual bool Offers(Formats format) const = 0;
    // Looks for an ad; `done` runs once, later, on the main thread (never inside this call).
    virtual void Fill(Formats format, const std::string& unitId, FillCallback done) = 0;
    // Puts a filled full-screen ad on screen; `closed` runs once when it is gone, on whatever
    // thread the network reports from.
    virtual void Present(Formats format, const std::string& unitId, ClosedCallback closed) = 0;
    // Shows a filled banner strip; the handle removes it again.
    virtual int PresentBanner(const std::string& unitId, Positions position) = 0;
    virtual void RemoveBanner(int handle) = 0;
};

} // namespace mivora::platform::ads
