#pragma once

#include "platform/ads/AdNetwork.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mivora::platform::ads {

// A network that tests script: per format, whether loads fill, how long they take, the error
// of a failed one, and how a shown ad closes (by a call, or by itself after some seconds, on the
// main thread or on a worker thread, as a phone's SDK reports it). It records what it was
// asked. Timing runs on the engine clock.
class TestAdNetwork : public AdNetwork, public std::enable_shared_from_this<TestAdNetwork> {
public:
    struct Script {
        bool offered = true;
        bool fill = true;
        std::string error = "No fill";
        double loadSeconds = 0.0;
        // Below zero: the ad stays up until CloseAd().
        double closeSeconds = -1.0;
        bool closeOnWorkerThread = false;
        ShowResults result = ShowResults::Finished;
    };

    struct Shown {
        Formats format;
        std::string unitId;
        double time;
    };

    Script& For(Formats format) { return scripts_[format]; }

    void Initialize(const std::string& appId) override { appIds_.push_back(appId); }
    bool Offers(Formats format) const override;
    void Fill(Formats format, const std::string& unitId, FillCallback done) override;
    void Present(Formats format, const std::string& unitId, ClosedCallback closed) override;
    int PresentBanner(const std::string& unitId, Positions position) override;
    void RemoveBanner(int handle) override;

    // Closes the oldest ad still up with its format's result (on a worker thread if scripted).
    // False when none is up.
    bool CloseAd();
    bool CloseAd(ShowResults result);

    const std::vector<std::string>& AppIds() const { return appIds_; }
    // Loads asked for an ad unit (or a video placement, "<game id>/<placement>").
    int Loads(const std::string& unitId) const;
    const std::vector<Shown>& ShownAds() const { return shown_; }
    std::size_t OpenAds() const { return open_.size(); }
    // Banners on screen now, by handle, with their unit ids.
    const std::map<int, std::string>& Banners() const { return banners_; }

private:
    struct Open {
        Formats format;
        ClosedCallback closed;
    };
    Script ScriptFor(Formats format) const;
    static void Raise(ClosedCallback closed, ShowResults result, bool onWorker);

    std::map<Formats, Script> scripts_;
    std::vector<std::string> appIds_;
    std::map<std::string, int> loads_;
    std::vector<Shown> shown_;
    std::vector<Open> open_;
    std::map<int, std::string> banners_;
    int nextBanner_ = 1;
};

} // namespace mivora::platform::ads
