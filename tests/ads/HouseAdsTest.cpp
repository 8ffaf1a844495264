/*
 * Runs the built-in house ads on a real canvas and checks what a player could see and tap. The
 * scripted network is swapped for a null one when the common scene is built, and a second scene
 * lays a full-screen button underneath, so whether an ad covers a point shows in which button a
 * tap there would reach. Requests are watched through the fixture's Delivery records, and frames
 * of 1 ms turn frame counts directly into milliseconds.
 */
#include "AdsFixture.h"
#include "engine/LateAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "platform/ads/HouseAdNetwork.h"
#include "support/AdFill.h"

namespace mivora::ads {
namespace {

using platform::ads::HouseAdNetwork;

constexpr const char* CardSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="113"><rect width="64" height="113" fill="#e8ddf3"/></svg>)";

// The desktop's own ads on the real canvas, with a screen underneath them: a full-screen
// "PlayButton" on a canvas of its own, where a title screen would be.
class HouseAdsTest : public AdsFixture {
public:
    void SetUp() override {
        AdsFixture::SetUp();
        // Setting this after the base SetUp is early enough, because the "Common" builder reads it
        // only when that scene is loaded.
        useHouseAds = true;
        // Registered on the engine that the base SetUp has just made, so this has to come after
        // it. playButton is set anew whenever the scene is built and belongs to that engine, so
        // use it only after BootWithTitle.
        engine->Scenes().RegisterBuilder("Title", [this](engine::Scene scene) {
            engine::Entity* canvas = scene.CreateRoot("TitleCanvas");
            canvas->AddComponent<engine::Canvas>();
            engine::Entity* button = canvas->CreateChild("PlayButton");
            button->AddComponent<engine::Image>()->GetRectangle().Stretch();
            playButton = button->AddComponent<engine::Button>();
        });
    }
    void BootWithTitle() {
        Boot();
        engine->Scenes().LoadFirstScene("Title");
    }
    // The path carries no extension; ".svg" is added here. Call it after Restart, which replaces
    // the temporary folder, and before the boot, whose first frame already asks for an
    // interstitial.
    void WriteArt(const std::string& path, const char* svg) {
        std::filesystem::create_directories(std::filesystem::path(root + "/assets/" + path).parent_path());
        ASSERT_TRUE(engine::Files::WriteAllAtomic(root + "/assets/" + path + ".svg", svg));
    }
    // The button a tap at this point of the ads' canvas would press.
    engine::Button* ButtonAt(Vector2 canvasPoint) {
        return engine::EventSystem::HandlerOf(
            engine::EventSystem::RaycastTop(objects.canvas->CanvasToScreen(canvasPoint)));
    }
    // Goes straight to the button without a raycast, so it would press even a covered one. Whether
    // a tap can get there is checked separately with ButtonAt.
    void Press(engine::Button& button) {
        button.PointerDown();
        button.PointerUp(true);
    }
    engine::Entity* Find(const char* name) { return engine->Find(name); }
    // A fresh engine, package and network for the next case of a table.
    void Restart() {
        // Both calls are virtual, so the "Title" builder is registered again on the new engine.
        // Running TearDown first keeps the pairs balanced with the SetUp and TearDown that gtest
        // itself runs around the test.
        TearDown();
        SetUp();
    }

    engine::Button* playButton = nullptr;
};

TEST_F(HouseAdsTest, TheBannerIsAStripAlongTheBottomThatTakesTheTapsThere) {
    BootWithTitle();
    Ads().RequestBanner();
    EXPECT_EQ(Find(HouseAdNetwork::BannerName), nullptr) << "shown once loaded, not before";
    engine->Step();
    engine::Entity* banner = Find(HouseAdNetwork::BannerName);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Parent(), &objects.adMob->GetEntity());
    // Corner 0 is the bottom left and corner 2 the top right, with y counted upwards. The strip is
    // therefore 100 high: a tap at y = 50 lands on it, one at y = 150 passes above it to the
    // title.
    auto corners = banner->GetComponent<engine::Rectangle>()->CanvasCorners();
    EXPECT_EQ(corners[0], Vector2(0.0f, 0.0f));
    EXPECT_EQ(corners[2], Vector2(640.0f, 100.0f));
    EXPECT_NE(ButtonAt({320.0f, 50.0f}), playButton);
    EXPECT_EQ(ButtonAt({320.0f, 150.0f}), playButton);

    Ads().UnLoadBanner();
    engine->Step();
    EXPECT_EQ(Find(HouseAdNetwork::BannerName), nullptr);
    EXPECT_EQ(ButtonAt({320.0f, 50.0f}), playButton);
}

TEST_F(HouseAdsTest, TheInterstitialCardTakesEveryTapUntilItsCloseButtonIsPressed) {
    for (bool withArt : {false, true}) {
        SCOPED_TRACE(withArt ? "with its picture" : "without its picture");
        Restart();
        if (withArt) {
            WriteArt(HouseAdNetwork::CardSpritePath, CardSvg);
        }
        // The picture has to be on disk by now for the first load to find it.
        BootWithTitle();
        Delivery delivery;
        auto subscription = Watch(Ads().RequestInterstitial(), delivery);
        // No frame runs between the request and this lookup: an interstitial that has loaded goes
        // up within the call.
        engine::Entity* card = Find(HouseAdNetwork::CardName);
        ASSERT_NE(card, nullptr);
        engine::Entity* art = card->Find("AdCardArt");
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->GetComponent<engine::Image>()->Sprite() != nullptr, withArt);
        // Without its picture the card says what it is in words.
        engine::Entity* title = art->Find("AdCardPanel/AdTitle");
        EXPECT_EQ(title != nullptr, !withArt);
        if (title) {
            EXPECT_EQ(title->GetComponent<engine::Label>()->Text(), "ルネフィ");
        }

        // The middle and two points close to opposite corners, to show that the card leaves no gap
        // at its edges.
        for (Vector2 point : {Vector2{320.0f, 568.0f}, Vector2{10.0f, 10.0f}, Vector2{630.0f, 1130.0f}}) {
            EXPECT_NE(ButtonAt(point), playButton) << point.x << "," << point.y;
        }
        auto* close = Find(HouseAdNetwork::CloseButtonName)->GetComponent<engine::Button>();
        Vector2 closeCenter = close->GetEntity().GetComponent<engine::Rectangle>()->CanvasCenter();
        // Press skips the raycast, so this is what proves that a real tap would reach the close
        // button.
        ASSERT_EQ(ButtonAt(closeCenter), close);

        // One second of frames, well past the 200 ms after which a request with no ad goes on by
        // itself.
        Frames(1000);
        EXPECT_EQ(delivery.values, 0) << "an interstitial stays until it is closed";
        Press(*close);
        engine->Step();
        EXPECT_EQ(delivery.values, 1);
        EXPECT_EQ(Find(HouseAdNetwork::CardName), nullptr);
        EXPECT_EQ(ButtonAt({320.0f, 568.0f}), playButton);
        EXPECT_TRUE(log->Contains("House ad closed: Interstitial Finished"));

        // The next visit gets the interstitial that loaded after the close.
        engine->Step();
        Delivery next;
        auto again = Watch(Ads().RequestInterstitial(), next);
        EXPECT_NE(Find(HouseAdNetwork::CardName), nullptr);
    }
}

TEST_F(HouseAdsTest, TheVideoCardEndsByItselfOrWhenClosedEarly) {
    struct Case {
        const char* name;
        int closeAfterFrames; // -1: nobody closes it
        int deliveredAfterFrames;
        const char* logLine;
    };
    // With nobody closing it the card runs 5000 frames of 1 ms, that is 5 s, and counts as
    // Finished. Closed after 1000 frames, it counts as Skipped and the very next frame, number
    // 1001, delivers.
    const Case cases[] = {
        {"watched", -1, 5000, "House ad closed: RewardedVideo Finished"},
        {"closed early", 1000, 1001, "House ad closed: RewardedVideo Skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        BootWithTitle();
        Delivery delivery;
        auto subscription = Watch(VideoAds::Instance().RequestAsObservable(), delivery);
        ASSERT_NE(Find(HouseAdNetwork::CardName), nullptr);
        EXPECT_NE(Find("AdVideoNote"), nullptr);
        int frames = 0;
        // The cap of 10000 frames, twice the longest case, ends the loop if nothing is ever
        // delivered; the frame count below then fails the test.
        while (delivery.values == 0 && frames < 10000) {
            // Compared before the step, so the press falls between two frames. The count starts at
            // 0 and thus never equals -1.
            if (frames == c.closeAfterFrames) {
                Press(*Find(HouseAdNetwork::CloseButtonName)->GetComponent<engine::Button>());
            }
            engine->Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.deliveredAfterFrames);
        EXPECT_EQ(delivery.thread, mainThread);
        EXPECT_TRUE(log->Contains(c.logLine));
        EXPECT_EQ(Find(HouseAdNetwork::CardName), nullptr);
    }
}

TEST_F(HouseAdsTest, AnAdWhosePictureIsOnItsWayFillsOnceItIsInAndThenShowsItAtOnce) {
    WriteArt(HouseAdNetwork::CardSpritePath, CardSvg);
    // Announced before the boot, so that the first loads already find the picture marked as still
    // to come, although its file is in the folder.
    engine::LateAssets::Expect({"result", {HouseAdNetwork::CardSpritePath}, {"Result"}});
    BootWithTitle();
    Frames(1000);
    Delivery early;
    auto first = Watch(VideoAds::Instance().RequestAsObservable(), early);
    EXPECT_EQ(Find(HouseAdNetwork::CardName), nullptr) << "no ad, rather than one without its picture";
    // With nothing to show, the request completes its wait after 200 frames, or 200 ms, and the
    // flow goes on.
    EXPECT_EQ(FramesUntil(early, 1000), 200);

    engine::LateAssets::Arrived("result");
    // At 1 ms a frame this is a tenth of the video's length, so a 5 s video would give 500 frames.
    // The network gets that long to notice the arrival and fill.
    Frames(static_cast<int>(HouseAdNetwork::VideoSeconds * 100));
    Delivery late;
    auto second = Watch(VideoAds::Instance().RequestAsObservable(), late);
    engine::Entity* art = Find("AdCardArt");
    ASSERT_NE(art, nullptr);
    EXPECT_NE(art->GetComponent<engine::Image>()->Sprite(), nullptr);
    EXPECT_EQ(art->Find("AdCardPanel"), nullptr);
    // LateAssets is reached through static calls and the fixture does not reset it, so the
    // expectation would otherwise carry over into later tests.
    engine::LateAssets::ResetForTests();
}

TEST_F(HouseAdsTest, WithFillTurnedOffNothingShowsAndTheFlowGoesOnAfter200Ms) {
    // Has to be in place before the boot, because the network starts in its first frame.
    testing::AdFill fill("none");
    BootWithTitle();
    Ads().RequestBanner();
    Delivery interstitial;
    Delivery video;
    auto a = Watch(Ads().RequestInterstitial(), interstitial);
    auto b = Watch(VideoAds::Instance().RequestAsObservable(), video);
    // Both requests were made between the same two frames, so they give up together and counting
    // frames for one is enough: the video has its value by then as well.
    EXPECT_EQ(FramesUntil(interstitial, 1000), 200);
    EXPECT_EQ(video.values, 1);
    EXPECT_FALSE(Ads().IsBannerShown());
    EXPECT_EQ(Find(HouseAdNetwork::BannerName), nullptr);
    EXPECT_EQ(Find(HouseAdNetwork::CardName), nullptr);
}

} // namespace
} // namespace mivora::ads
