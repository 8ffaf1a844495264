#include "ads/AdObjects.h"

#include "ads/AdMob.h"
#include "ads/VideoAds.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/CanvasScaleAdjuster.h"
#include "platform/ads/AdNetworkHost.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/HouseAdNetwork.h"

namespace mivora::ads {

using platform::ads::HouseAdNetwork;

AdObjects::Objects AdObjects::Create(const engine::Scene& scene,
                                     std::shared_ptr<platform::ads::AdNetwork> network) {
    Objects objects;
    engine::Entity* entity = scene.CreateRoot(AdMob::ObjectName);
    objects.canvas = entity->AddComponent<engine::Canvas>();
    objects.canvas->SortOrder(CanvasSortOrder);
    auto* scaler = entity->AddComponent<engine::CanvasScaler>();
    scaler->ReferenceResolution({HouseAdNetwork::ReferenceWidth, HouseAdNetwork::ReferenceHeight});
    // Follow the height on screens wider than the pictures, the width otherwise, so a whole
    // card always fits; the same rule as the scenes' canvases, so a banner of the standard height
    // fills exactly the strip their layouts keep free, at every shape and after every change.
    entity->AddComponent<framework::CanvasScaleAdjuster>(
        Vector2{HouseAdNetwork::ReferenceWidth, HouseAdNetwork::ReferenceHeight});

    if (!network) {
        auto settings = platform::ads::AdsSettings::Read(engine::Files::PersistentDataPath());
        network = std::make_shared<HouseAdNetwork>(entity,
                                                   settings.fill == platform::ads::AdsSettings::Fills::House);
    }
    objects.host = entity->AddComponent<platform::ads::AdNetworkHost>();
    objects.host->Network(std::move(network));
    objects.host->VideoGameId(VideoAds::GameId);
    objects.adMob = entity->AddComponent<AdMob>();
    return objects;
}

} // namespace mivora::ads
