/*
 * Drives the ad component against a recording network and checks which ads are loaded, shown and
 * closed, and when and on which thread a request delivers. A test shapes the network's behaviour
 * per format, calls Boot, subscribes through Watch and then advances the engine frame by frame.
 * Settings meant for the first interstitial must come before Boot, because that load starts there.
 * Load counts are compared throughout, since they reveal a reload that is missing or happens
 * twice.
 */
#include "AdsFixture.h"
#include "engine/ui/Canvas.h"
#include "masterdata/Constant.h"

#include <ostream>

namespace mivora::ads {
namespace {

using masterdata::Constant;

// Adds nothing to the fixture; it gives the suite its name and NoAdTest its base.
class AdMobTest : public AdsFixture {};

TEST_F(AdMobTest, StartsTheNetworkWithTheAppIdAndLoadsTheFirstInterstitial) {
    Boot();
    EXPECT_EQ(network->AppIds(), std::vector<std::string>{Constant::AdAppId});
    EXPECT_EQ(network->Loads(Constant::AdInterstitial), 1);
    EXPECT_EQ(network->Loads(Constant::AdVideoId), 0) << "nobody asked for the rewarded pair";
    EXPECT_TRUE(network->ShownAds().empty());
    EXPECT_TRUE(network->Banners().empty());
}

// Every way of having no ad ready ends the same: one delivery 200 ms after the subscription,
// nothing on screen, and no load started by the request.
struct NoAdCase {
    const char* name;
    // Runs before Boot, so it can shape the first interstitial load or leave the ad objects out
    // altogether.
    std::function<void(AdsFixture&, RecordingNetwork&)> arrange;
    // A function rather than a finished stream, because AdMob::Instance() has an object to find
    // only after Boot.
    std::function<rx::CompletionStream()> request;
    const char* logLine; // nullptr: nothing is logged
};

// Names the case in test listings, which would otherwise show the record's bytes (pointers
// among them) and so change the test's name from one build to the next.
void PrintTo(const NoAdCase& c, std::ostream* os) {
    *os << c.name;
}

class NoAdTest : public AdMobTest, public ::testing::WithParamInterface<NoAdCase> {};

TEST_P(NoAdTest, DeliversExactly200MsAfterTheRequestWithNothingShown) {
    const NoAdCase& c = GetParam();
    c.arrange(*this, *network);
    Boot();
    // Lets the start-up work pass first, so that the load count and the cleared log below reflect
    // the request alone.
    Frames(50);
    int interstitialLoads = network->Loads(Constant::AdInterstitial);
    log->Clear();

    Delivery delivery;
    double requested = engine->Time();
    auto subscription = Watch(c.request(), delivery);
    // A frame lasts one millisecond here: 200 frames match the 0.2 seconds of engine time checked
    // next.
    EXPECT_EQ(FramesUntil(delivery, 1000), 200);
    EXPECT_NEAR(delivery.time - requested, 0.2, 1e-9);
    EXPECT_EQ(delivery.values, 1);
    EXPECT_TRUE(delivery.completed);
    EXPECT_EQ(delivery.thread, mainThread);
    EXPECT_TRUE(network->ShownAds().empty());
    EXPECT_EQ(network->Loads(Constant::AdInterstitial), interstitialLoads);
    if (c.logLine) {
        EXPECT_TRUE(log->Contains(c.logLine)) << c.logLine;
    } else {
        EXPECT_EQ(log->Size(), 0u);
    }
}

const NoAdCase NoAdCases[] = {
    {"InterstitialNotFilled",
     [](AdsFixture&, RecordingNetwork& n) { n.For(Formats::Interstitial).fill = false; },
     [] { return AdMob::Instance()->RequestInterstitial(); }, nullptr},
    {"InterstitialStillLoading",
     [](AdsFixture&, RecordingNetwork& n) { n.For(Formats::Interstitial).loadSeconds = 60.0; },
     [] { return AdMob::Instance()->RequestInterstitial(); }, nullptr},
    {"RewardedPairNeverLoaded", [](AdsFixture&, RecordingNetwork&) {},
     [] { return AdMob::Instance()->RequestRewardBasedVideo(); },
     "RewardBasedVideo: RewardedVideo ca-app-pub-4817263950182736/3358120649 Empty"},
    {"RewardedPairWithoutItsObject",
     [](AdsFixture&, RecordingNetwork& n) { n.For(Formats::RewardedVideo).offered = false; },
     [] {
         // With no video object on offer even an explicit load leaves nothing loaded, so the
         // request logs "none" instead of the unit id seen in the case above.
         AdMob::Instance()->LoadVideo();
         EXPECT_FALSE(AdMob::Instance()->IsLoadVideo());
         return AdMob::Instance()->RequestRewardBasedVideo();
     },
     "RewardBasedVideo: none"},
    {"VideoNotFilled", [](AdsFixture&, RecordingNetwork& n) { n.For(Formats::RewardedVideo).fill = false; },
     [] { return VideoAds::Instance().RequestAsObservable(); }, nullptr},
    {"VideoNetworkOffersNoVideos",
     [](AdsFixture&, RecordingNetwork& n) { n.For(Formats::RewardedVideo).offered = false; },
     [] { return VideoAds::Instance().RequestAsObservable(); }, nullptr},
    {"NoAdObjectsAtAll", [](AdsFixture& f, RecordingNetwork&) { f.withAds = false; },
     [] { return VideoAds::Instance().RequestAsObservable(); }, nullptr},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Requests, NoAdTest, ::testing::ValuesIn(NoAdCases),
                         [](const ::testing::TestParamInfo<NoAdCase>& info) { return info.param.name; });

TEST_F(AdMobTest, AnInterstitialClosedOnAWorkerThreadContinuesOnTheMainThread) {
    network->For(Formats::Interstitial).closeOnWorkerThread = true;
    Boot();
    Delivery delivery;
    auto subscription = Watch(Ads().RequestInterstitial(), delivery);
    // No frame is stepped between Watch and this check: the ad goes up during the subscription
    // itself.
    ASSERT_EQ(network->ShownAds().size(), 1u);
    EXPECT_EQ(network->ShownAds()[0].unitId, Constant::AdInterstitial);

    ASSERT_TRUE(network->CloseAd());
    ASSERT_EQ(network->closeThreads.size(), 1u);
    EXPECT_NE(network->closeThreads[0], mainThread) << "the close must really come from a worker";
    // Nothing acts on the close inside the network's callback: neither the delivery nor the
    // next load.
    EXPECT_EQ(delivery.values, 0);
    EXPECT_EQ(network->Loads(Constant::AdInterstitial), 1);

    // A single frame must be enough to bring the close to the main thread, where both the delivery
    // and the second load follow.
    engine->Step();
    EXPECT_EQ(delivery.values, 1);
    EXPECT_TRUE(delivery.completed);
    EXPECT_EQ(delivery.thread, mainThread);
    EXPECT_EQ(network->Loads(Constant::AdInterstitial), 2);
    EXPECT_EQ(network->fillThreads.back(), mainThread);
}

TEST_F(AdMobTest, EachVisitCanShowTheReloadedInterstitialAndOldRequestsNeverReloadAgain) {
    // The load takes 50 ms, so the first interstitial arrives while the early visit is still
    // waiting out its 200 ms. That visit must not show it, and the visits after it find it ready.
    network->For(Formats::Interstitial).loadSeconds = 0.05;
    Boot();
    // One stream for every visit: cold, so each subscription is a request of its own.
    rx::CompletionStream request = Ads().RequestInterstitial();
    // A visit while the first interstitial is still loading goes by without an ad, and must
    // not react to the closes of later visits' ads either.
    Delivery early;
    auto earlySubscription = Watch(request, early);
    EXPECT_EQ(FramesUntil(early, 1000), 200);
    EXPECT_TRUE(network->ShownAds().empty());

    // Sized up front, so the elements stay in place while the subscriptions still write to them.
    std::vector<Delivery> visits(3);
    std::vector<rx::Disposable> subscriptions;
    for (std::size_t visit = 0; visit < visits.size(); ++visit) {
        SCOPED_TRACE(visit);
        subscriptions.push_back(Watch(request, visits[visit]));
        // The total grows by one per visit: visit 0 expects one shown ad, visit 2 expects three.
        // The load count runs one ahead, as Boot's own load comes on top of one per close.
        ASSERT_EQ(network->ShownAds().size(), visit + 1);
        Frames(30);
        EXPECT_EQ(visits[visit].values, 0) << "delivers only once the ad is closed";
        ASSERT_TRUE(network->CloseAd());
        engine->Step();
        EXPECT_EQ(visits[visit].values, 1);
        // One new load per close: the handlers of earlier requests are gone.
        EXPECT_EQ(network->Loads(Constant::AdInterstitial), static_cast<int>(visit) + 2);
        Frames(60); // the next interstitial arrives
    }
    // Checked again after three closes: the early visit had its one delivery from the timeout, and
    // a second would mean it still listens to ads it never showed.
    EXPECT_EQ(early.values, 1);
    for (const Delivery& d : visits) {
        EXPECT_EQ(d.values, 1);
    }
}

TEST_F(AdMobTest, DisposingARequestLeavesTheAdUpAndStillPreparesTheNextOne) {
    Boot();
    Delivery delivery;
    // Disposed in the same statement, when the ad is already up but not yet closed. This cuts off
    // the delivery only; the ad stays open and its close still starts a load.
    Watch(Ads().RequestInterstitial(), delivery).Dispose();
    EXPECT_EQ(network->OpenAds(), 1u);
    ASSERT_TRUE(network->CloseAd());
    engine->Step();
    EXPECT_EQ(delivery.values, 0);
    EXPECT_EQ(network->Loads(Constant::AdInterstitial), 2);
    // Gives the load begun by the close one more frame to arrive, because the next request counts
    // on finding an ad ready.
    engine->Step();

    Delivery next;
    auto subscription = Watch(Ads().RequestInterstitial(), next);
    EXPECT_EQ(network->ShownAds().size(), 2u);
}

TEST_F(AdMobTest, AFailedInterstitialLoadIsNotRetriedByRequests) {
    network->For(Formats::Interstitial).fill = false;
    Boot();
    // Filling works again from here on, so any load a request started would succeed and show up in
    // the counts below. The single load expected at the end is the one from Boot.
    network->For(Formats::Interstitial).fill = true;
    for (int visit = 0; visit < 3; ++visit) {
        Delivery delivery;
        auto subscription = Watch(Ads().RequestInterstitial(), delivery);
        EXPECT_EQ(FramesUntil(delivery, 1000), 200);
    }
    EXPECT_EQ(network->Loads(Constant::AdInterstitial), 1);
    EXPECT_TRUE(network->ShownAds().empty());
}

TEST_F(AdMobTest, TheBannerIsUpOnTitleAndQuestionAndGoneOnResult) {
    Boot();
    // The second round shows that a banner taken down can be requested again and comes up the same
    // way.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Title: the banner shows once its ad has loaded.
        Ads().RequestBanner();
        EXPECT_FALSE(Ads().IsBannerShown());
        engine->Step();
        EXPECT_TRUE(Ads().IsBannerShown());
        ASSERT_EQ(network->Banners().size(), 1u);
        EXPECT_EQ(network->Banners().begin()->second, Constant::AdBannerId);
        // Question: nobody touches it.
        Frames(100);
        EXPECT_TRUE(Ads().IsBannerShown());
        // Result: taken down.
        Ads().UnLoadBanner();
        EXPECT_FALSE(Ads().IsBannerShown());
        EXPECT_TRUE(network->Banners().empty());
    }
}

TEST_F(AdMobTest, BannerEdgeCasesNeverLeaveAStripWithoutOwner) {
    struct Case {
        const char* name;
        std::function<void(AdMobTest&)> act;
        bool shown;
        // Strips the network itself still holds, checked beside the component's own answer so that
        // a banner it has lost track of would be noticed.
        std::size_t strips;
    };
    const Case cases[] = {
        {"requested twice",
         [](AdMobTest& t) {
             t.Ads().RequestBanner();
             t.Frames(2);
             t.Ads().RequestBanner();
             t.Frames(2);
         },
         true, 1},
        {"taken down while loading",
         [](AdMobTest& t) {
             // The load needs 500 ms and the banner is taken down after 100 frames; the 1000
             // frames that follow outlast the load, so a late fill would have had time to put up a
             // strip.
             t.network->For(Formats::Banner).loadSeconds = 0.5;
             t.Ads().RequestBanner();
             t.Frames(100);
             t.Ads().UnLoadBanner();
             t.Frames(1000);
         },
         false, 0},
        {"not filled",
         [](AdMobTest& t) {
             t.network->For(Formats::Banner).fill = false;
             t.Ads().RequestBanner();
             t.Frames(2);
         },
         false, 0},
        {"taken down before any request", [](AdMobTest& t) { t.Ads().UnLoadBanner(); }, false, 0},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one Boot, so the previous case's fill and load time must be reset or
        // they would carry over.
        network->For(Formats::Banner) = {};
        c.act(*this);
        EXPECT_EQ(Ads().IsBannerShown(), c.shown);
        EXPECT_EQ(network->Banners().size(), c.strips);
        // Takes down what the case left up, such as the strip of "requested twice", so the next
        // one starts without a banner.
        Ads().UnLoadBanner();
    }
}

TEST_F(AdMobTest, TheRewardedPairShowsALoadedVideoWithoutLoadingTheNext) {
    network->For(Formats::RewardedVideo).closeOnWorkerThread = true;
    Boot();
    EXPECT_FALSE(Ads().IsLoadVideo());
    Ads().LoadVideo();
    // True before any frame has been stepped, and false again as soon as the request below has put
    // the video on screen.
    EXPECT_TRUE(Ads().IsLoadVideo());
    engine->Step();

    Delivery delivery;
    auto subscription = Watch(Ads().RequestRewardBasedVideo(), delivery);
    ASSERT_EQ(network->ShownAds().size(), 1u);
    EXPECT_EQ(network->ShownAds()[0].unitId, Constant::AdVideoId);
    EXPECT_FALSE(Ads().IsLoadVideo());
    // A skipped video still ends the request: the delivery arrives just as it would for any close.
    ASSERT_TRUE(network->CloseAd(ShowResults::Skipped));
    engine->Step();
    EXPECT_EQ(delivery.values, 1);
    EXPECT_EQ(delivery.thread, mainThread);
    // Still the one load from LoadVideo: unlike an interstitial, a closed video of this pair
    // starts no new load.
    EXPECT_EQ(network->Loads(Constant::AdVideoId), 1);
}

TEST_F(AdMobTest, InstanceIsFoundByNameAndAgainAfterItsObjectWasDestroyed) {
    // Boots without ad objects, so the lookup starts out empty and finds only what the Create
    // calls below add.
    withAds = false;
    Boot();
    EXPECT_EQ(AdMob::Instance(), nullptr);

    AdObjects::Objects first = AdObjects::Create(engine->Scenes().GetActiveScene(), network);
    EXPECT_EQ(AdMob::Instance(), first.adMob);
    EXPECT_EQ(first.adMob->GetEntity().Name(), "AdMob");
    EXPECT_EQ(first.canvas->SortOrder(), AdObjects::CanvasSortOrder);
    engine->Destroy(&first.adMob->GetEntity());
    // The lookup is checked after a full frame, which gives the destruction time to take effect.
    engine->Step();
    EXPECT_EQ(AdMob::Instance(), nullptr);

    AdObjects::Objects second = AdObjects::Create(engine->Scenes().GetActiveScene(), network);
    // The lookup must return the new object, so a pointer remembered from the first one would fail
    // here.
    EXPECT_EQ(AdMob::Instance(), second.adMob);
}

} // namespace
} // namespace mivora::ads
