#pragma once

#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/sdl/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rectangle.h"
#include "framework/ImmediateTransition.h"
#include "framework/SceneChanger.h"
#include "title/TitleScene.h"
#include "userdata/Database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mivora::testing {

// The whole app, headless, resting on the home screen. Taps are real pointer presses at the
// centre of the target, so whatever lies on top there takes them, as on a phone.
class TitleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::ClearPlays();
        session = std::make_unique<app::HeadlessSession>(Options());
        ASSERT_TRUE(session->Booted());
        if (StandInQuestion()) {
            // The title is under test, not the diagnosis: a plain screen stands behind play.
            session->Engine().Scenes().RegisterBuilder("Question", [](engine::Scene scene) {
                scene.CreateRoot("QuestionScene")->AddComponent<framework::SceneBase>();
            });
        }
        ASSERT_TRUE(WaitForTitle());
    }

    void TearDown() override { session.reset(); }

    virtual app::Options Options() { return {}; }
    virtual bool StandInQuestion() { return true; }

    // Until a title scene has started and no scene change is under way.
    bool WaitForTitle(double limitSeconds = 10.0) {
        int starts = StartsOfHomeMusic();
        return session->RunUntil(
            [&] {
                return StartsOfHomeMusic() > starts &&
                       !framework::SceneChanger::Instance()->IsTransitioning();
            },
            limitSeconds);
    }

    int StartsOfHomeMusic() const { return SoundCount("Sounds/bgm_home"); }

    static int SoundCount(const std::string& path, std::size_t from = 0) {
        int count = 0;
        const auto& plays = engine::Audio::Plays();
        for (std::size_t i = from; i < plays.size(); ++i) {
            count += plays[i].path == path ? 1 : 0;
        }
        return count;
    }

    // Enters the home screen again, as a return from a result does.
    bool ReenterTitle() {
        framework::SceneChanger::Instance()->Next("Title", std::make_shared<framework::ImmediateTransition>(),
                                                  false);
        return WaitForTitle();
    }

    engine::Entity* Active(const std::string& target) {
        std::string why;
        return app::Finger::Find(session->Engine(), target, why);
    }

    // Active or not; the first match.
    engine::Entity* Any(const std::string& target) {
        auto all = session->Engine().FindAll(target, true);
        return all.empty() ? nullptr : all.front();
    }

    engine::Rectangle& Rect(const std::string& target) {
        return *Any(target)->GetComponent<engine::Rectangle>();
    }

    title::TitleScene& Title() { return *Any("TitleScene")->GetComponent<title::TitleScene>(); }

    // A press in one frame and the release in the next, at the target's centre.
    void Tap(const std::string& target) {
        std::string why;
        app::Finger finger(*session);
        ASSERT_TRUE(finger.Tap(target, why)) << why;
    }

    static userdata::UUser StoredUser() {
        userdata::Database database;
        return database.UUser();
    }

    std::unique_ptr<app::HeadlessSession> session;
};

} // namespace mivora::testing
