/*
 * Checks the rewarded video flow against the scripted network, which lets a test decide whether a
 * load fills and when and how a shown ad closes. A request shows a loaded video or gives up after
 * 200 ms, and a close both delivers to the subscriber and starts the next load.
 */
#include "AdsFixture.h"

namespace mivora::ads {
namespace {

// The key under which the scripted network counts loads and records shown videos.
const std::string VideoUnit = std::string(VideoAds::GameId) + "/" + VideoAds::Placement;

class VideoAdsTest : public AdsFixture {};

TEST_F(VideoAdsTest, EveryWayAVideoEndsGoesOnAsSoonAsTheNetworkReportsIt) {
    // Closes are reported off the main thread, yet the delivery must still arrive on it.
    network->For(Formats::RewardedVideo).closeOnWorkerThread = true;
    Boot();
    EXPECT_EQ(network->Loads(VideoUnit), 1) << "the network loads its first video by itself";
    int shown = 0;
    for (ShowResults result : {ShowResults::Finished, ShowResults::Skipped, ShowResults::Failed}) {
        SCOPED_TRACE(AdNetwork::ShowResultsName(result));
        Delivery delivery;
        auto subscription = Watch(VideoAds::Instance().RequestAsObservable(), delivery);
        ASSERT_EQ(network->ShownAds().size(), static_cast<std::size_t>(++shown));
        EXPECT_EQ(network->ShownAds().back().unitId, VideoUnit);
        // Half a second, so the 200 ms limit does not apply once a video is showing.
        Frames(500);
        EXPECT_EQ(delivery.values, 0);
        double closedAt = engine->Time();
        ASSERT_TRUE(network->CloseAd(result));
        engine->Step();
        EXPECT_EQ(delivery.values, 1);
        EXPECT_TRUE(delivery.completed);
        EXPECT_EQ(delivery.thread, mainThread);
        EXPECT_NEAR(delivery.time - closedAt, Step, 1e-9) << "in the frame the close was reported";
        // After each show the next video is loaded, so the next request can show it.
        EXPECT_EQ(network->Loads(VideoUnit), shown + 1);
        // Gives the load just asked for a frame to come in before the next request.
        engine->Step();
    }
}

TEST_F(VideoAdsTest, ANetworkWithoutAVideoEarlierCanHaveOneLater) {
    network->For(Formats::RewardedVideo).fill = false;
    Boot();
    // Changed only after the boot's load has failed, so a video can come only from a new attempt.
    network->For(Formats::RewardedVideo).fill = true;
    // This request finds nothing ready; asking starts the next attempt.
    Delivery first;
    auto a = Watch(VideoAds::Instance().RequestAsObservable(), first);
    EXPECT_EQ(FramesUntil(first, 1000), 200);
    EXPECT_EQ(network->Loads(VideoUnit), 2);

    Delivery second;
    auto b = Watch(VideoAds::Instance().RequestAsObservable(), second);
    EXPECT_EQ(network->ShownAds().size(), 1u);
}

TEST_F(VideoAdsTest, DisposingTheRequestDoesNotStopTheVideo) {
    Boot();
    Delivery delivery;
    // Drops the subscription at once; the ad stays open, and closing it still triggers the second
    // load.
    Watch(VideoAds::Instance().RequestAsObservable(), delivery).Dispose();
    EXPECT_EQ(network->OpenAds(), 1u);
    ASSERT_TRUE(network->CloseAd());
    engine->Step();
    EXPECT_EQ(delivery.values, 0);
    EXPECT_EQ(network->Loads(VideoUnit), 2);
}

} // namespace
} // namespace mivora::ads
