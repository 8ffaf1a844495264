#pragma once

#include "engine/Ref.h"
#include "platform/ads/AdNetwork.h"
#include "rx/Disposable.h"

#include <map>
#include <memory>
#include <string>

namespace mivora::engine {
class Entity;
class Sprite;
} // namespace mivora::engine

namespace mivora::platform::ads {

// The desktop's ads: the app's own house ads, drawn from packaged pictures on a canvas of
// their own. A banner is a strip along an edge; an interstitial or a video is a card over the
// whole screen that takes every tap until its close button is pressed. A video card also
// closes by itself after a few seconds, as a watched video would end. A picture that is not
// packaged is replaced by plain colours and a short text, so the ads work without their art.
// As with a real network, an ad fills only once its pictures are at hand: a picture the host
// still delivers holds the fill back until it is in, and a filled ad shows at once. The card's
// full-screen art is read when the card is built and let go with it (kept instead where the
// decoder cannot read a file twice). With fill off ("none"), no load ever fills and nothing is ever shown.
// Main thread only.
class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    static constexpr const char* BannerSpritePath = "Images/Ads/house_banner";
    static constexpr const char* CardSpritePath = "Images/Ads/house_interstitial";
    static constexpr const char* CloseSpritePath = "Images/Ads/close_button";
    static constexpr const char* BannerName = "AdBanner";
    static constexpr const char* CardName = "AdCard";
    static constexpr const char* CloseButtonName = "AdCloseButton";
    static constexpr const char* NoFillError = "No fill";
    static constexpr double VideoSeconds = 5.0;
    // The size the pictures are drawn for.
    static constexpr float ReferenceWidth = 640.0f;
    static constexpr float ReferenceHeight = 1136.0f;

    // `canvas`: the object with the canvas the ads are drawn on.
    HouseAdNetwork(engine::Entity* canvas, bool fill);

    void Initialize(const std::string& appId) override { appId_ = appId; }
    bool Offers(Formats) const override { return true; }
    void Fill(Formats format, const std::string& unitId, FillCallback done) override;
    void Present(Formats format, const std::string& unitId, ClosedCallback closed) override;
    int PresentBanner(const std::string& unitId, Positions position) override;
    void RemoveBanner(int handle) override;

    const std::string& AppId() const { return appId_; }
    bool FillEnabled() const { return fill_; }
    bool CardOpen() const { return card_.Alive(); }

private:
    // Looks again a little later while a picture of the ad is still on its way.
    static constexpr double CreativeWaitSeconds = 0.25;

    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    // Loads the format's pictures; false while one of them is still on its way.
    bool CreativeReady(Formats format);
    static bool ReadForEachCard(const std::string& path);
    void FillWhenReady(Formats format, double after, FillCallback done);
    engine::Entity* BuildCard(Formats format);
    void CloseCard(ShowResults result);

    engine::Ref<engine::Entity> canvas_;
    bool fill_;
    std::string appId_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
    std::map<int, engine::Ref<engine::Entity>> banners_;
    int nextBanner_ = 1;
    engine::Ref<engine::Entity> card_;
    Formats cardFormat_ = Formats::Interstitial;
    ClosedCallback cardClosed_;
    rx::Disposable cardTimer_;
};

} // namespace mivora::platform::ads
