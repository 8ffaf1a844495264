#pragma once

#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "cloud/FirebaseConnerctor.h"
#include "cloud/UResult.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/sdl/Host.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rectangle.h"
#include "framework/ScaleTransition.h"
#include "framework/SceneChanger.h"
#include "masterdata/Constant.h"
#include "result/ResultDetail.h"
#include "result/ResultSceneParameters.h"
#include "scenes/ObjectNames.h"
#include "support/AdFill.h"
#include "userdata/Database.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <string>

namespace mivora::testing {

// The whole app booted headless and standing on the title, from where a test opens the result
// screen the way the question screen does, and taps through it as a finger would.
class ResultSession {
public:
    using ColorTypes = masterdata::Constant::ColorTypes;
    using AnimalTypes = masterdata::Constant::AnimalTypes;

    // Without house ads nothing ever fills, so the way home goes without an interstitial.
    explicit ResultSession(bool houseAds = false) : fill(houseAds ? "house" : "none"), session() {
        engine::Audio::ClearPlays();
        EXPECT_TRUE(session.Booted());
        EXPECT_TRUE(
            session.RunUntil([this] { return session.Log().Contains("OnSceneAwake TitleScene"); }, 5.0));
    }

    static std::any Result(ColorTypes color, AnimalTypes animal) {
        auto parameters = std::make_shared<result::ResultSceneParameters>();
        parameters->ColorType(color);
        parameters->AnimalType(animal);
        return parameters;
    }

    // What the title and the questions leave behind, then the request the question screen makes.
    bool Open(std::any context, std::int32_t exeCount) {
        auto record = std::make_shared<cloud::UResult>(std::string("user-1"), 1, 3, 4, AnimalTypes::Suzume,
                                                       ColorTypes::Sun);
        cloud::FirebaseConnerctor::Instance().Result(record);
        userdata::Database().UUser().ExeCount(exeCount);
        framework::SceneChanger::Instance()->Next(masterdata::Constant::SceneNames::Result,
                                                  std::make_shared<framework::ScaleTransition>(), false,
                                                  std::move(context));
        return Settled("Result");
    }

    // The scene is the active one and no transition or request is left.
    bool Settled(const std::string& scene, double limit = 5.0) {
        auto* changer = framework::SceneChanger::Instance();
        return session.RunUntil(
            [&] {
                return session.Engine().Scenes().GetActiveScene().Name() == scene &&
                       !changer->IsTransitioning() && changer->PendingRequests() == 0;
            },
            limit);
    }

    engine::Entity* Find(const std::string& path) { return session.Engine().Find(path); }
    bool Active(const std::string& path) { return Find(path) != nullptr; }

    // A press in one frame and the release in the next, at the centre of the object.
    bool Tap(const std::string& path) {
        engine::Entity* entity = Find(path);
        if (!entity) {
            ADD_FAILURE() << path << " is not active";
            return false;
        }
        std::string why;
        app::Finger finger(session);
        return finger.Tap(*entity, why);
    }

    // The same at a point of the screen, whatever lies there.
    bool TapAt(Vector2 point) {
        std::string why;
        app::Finger finger(session);
        return finger.TapAt(point, why);
    }

    // From the tap message through the reveal to the open detail, faded in and taking taps.
    bool RevealAndOpenDetail() {
        if (!Tap(scenes::ObjectNames::TapMessage) ||
            !session.RunUntil([this] { return Active(scenes::ObjectNames::TouchArea); }, 14.0)) {
            return false;
        }
        return Tap(scenes::ObjectNames::TouchArea) && session.Wait(DetailOpenSeconds);
    }

    static constexpr double DetailOpenSeconds = result::ResultDetail::OpeningSeconds + 0.1;

    // The engine times at which a clip played, in order.
    static std::vector<double> PlayTimes(const std::string& path) {
        std::vector<double> times;
        for (const auto& play : engine::Audio::Plays()) {
            if (play.path == path) {
                times.push_back(play.time);
            }
        }
        return times;
    }

    // With MIVORA_SCREENSHOT_DIR set, keeps a picture of the screen there to look at.
    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MIVORA_SCREENSHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(session.App().GetHost().SaveScreenshot(std::string(dir) + "/" + name, &error))
                << error;
        }
    }

    AdFill fill;
    app::HeadlessSession session;
};

} // namespace mivora::testing
