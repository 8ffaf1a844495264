/*
 * Opens the result detail through a ResultSession and checks what its share and home buttons do.
 * Two recorders stand in for the Android activity and the desktop host: the Twitter button ends in
 * an intent at the first, the LINE button in an address at the second. Both also note how many
 * share events the log held at that moment, which proves the order of logging and sharing. A test
 * opens the scene with a result and a run number, goes through the reveal to the detail and then
 * taps. The home tests and the unshowable results use a plain session of their own without the
 * recorders.
 */
#include "ResultSession.h"

#include "engine/Files.h"
#include "engine/ui/Label.h"
#include "masterdata/Constant.h"
#include "platform/android/Activity.h"
#include "platform/android/DesktopHost.h"
#include "platform/android/FileProvider.h"
#include "platform/android/PlayerClass.h"
#include "platform/android/Uri.h"
#include "result/ResultDetail.h"
#include "result/ResultRows.h"
#include "support/ScopedEnvironment.h"

#include <optional>
#include <string>
#include <vector>

namespace mivora {
namespace {

using testing::ResultSession;
using ColorTypes = masterdata::Constant::ColorTypes;
using AnimalTypes = masterdata::Constant::AnimalTypes;
namespace android = platform::android;

// Looked up in the log as written, so the event name, the order of the parameters and the spacing
// all count.
const char* const TwitterEvent = R"(LogEvent: share {"content_type":"SNS","item_id":"Twitter"})";
const char* const LineEvent = R"(LogEvent: share {"content_type":"SNS","item_id":"LINE"})";

// Keeps every intent it is asked to start, with how many share events had been logged by then.
class CountingActivity : public android::Activity {
public:
    explicit CountingActivity(engine::MemoryLogSink& log) : log_(log) {}
    void StartActivity(const android::Intent& intent) override {
        started.push_back(intent);
        // Counted at the moment of the start: an event logged beforehand makes the first entry 1,
        // while one logged afterwards would leave it 0.
        eventsBefore.push_back(log_.Count(TwitterEvent));
    }
    std::vector<android::Intent> started;
    std::vector<int> eventsBefore;

private:
    engine::MemoryLogSink& log_;
};

// The same for the addresses the desktop is asked to open.
class CountingHost : public android::DesktopHost {
public:
    explicit CountingHost(engine::MemoryLogSink& log) : log_(log) {}
    void OpenUrl(const std::string& url) override {
        urls.push_back(url);
        eventsBefore.push_back(log_.Count(LineEvent));
    }
    // Clipboard and file requests are accepted and dropped; the tests look at addresses alone.
    void SetClipboardText(const std::string&) override {}
    void OpenFile(const std::string&) override {}
    std::vector<std::string> urls;
    std::vector<int> eventsBefore;

private:
    engine::MemoryLogSink& log_;
};

class ResultDetailTest : public ::testing::Test {
protected:
    // The session member is already constructed here, so its log exists when the recorders take
    // their references to it.
    void SetUp() override {
        activity = std::make_shared<CountingActivity>(s.session.Log());
        host = std::make_shared<CountingHost>(s.session.Log());
        android::PlayerClass::CurrentActivity(activity);
        android::DesktopHost::Current(host);
    }
    // The recorders are taken out of their global places while the session, whose log they refer
    // to, still exists.
    void TearDown() override {
        android::PlayerClass::CurrentActivity(nullptr);
        android::DesktopHost::Current(nullptr);
    }

    // The number is the run number given to Open, so run 7 owns tavelin_7.png.
    std::string Capture(int n) const {
        return s.session.DataDir() + "/Capture/tavelin_" + std::to_string(n) + ".png";
    }

    // Declared first and therefore destroyed last, after the two recorders that hold references to
    // its log.
    ResultSession s;
    std::shared_ptr<CountingActivity> activity;
    std::shared_ptr<CountingHost> host;
};

// The text of a SEND intent inside the chooser the share sheet starts.
const android::Intent& Sent(const android::Intent& chooser) {
    // The intent passed in must carry an inner intent, since the extra is dereferenced directly.
    return *chooser.GetIntentExtra(android::Intent::EXTRA_INTENT);
}

// A burst of taps shares once; a tap a second later shares again.
TEST_F(ResultDetailTest, TwitterSharesThisRunsScreenshotAfterLoggingEachTap) {
    // A file of the run before lies beside this run's one.
    ASSERT_TRUE(engine::Files::WriteAllAtomic(Capture(6), "an earlier run"));
    // The 7 names this run's screenshot, so the file written for 6 is the stale one that must not
    // be shared.
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Glasses, AnimalTypes::Kujira), 7));
    ASSERT_TRUE(s.RevealAndOpenDetail());

    ASSERT_TRUE(s.Tap("ResultDetail/TwitterButton"));
    ASSERT_TRUE(s.Tap("ResultDetail/TwitterButton"));
    ASSERT_EQ(activity->started.size(), 1u);
    ASSERT_TRUE(s.session.Wait(1.0));
    ASSERT_TRUE(s.Tap("ResultDetail/TwitterButton"));
    ASSERT_EQ(activity->started.size(), 2u);
    // The values 1 and 2 also show that the dropped tap of the burst logged no event; had it done
    // so, the second share would have seen 3.
    EXPECT_EQ(activity->eventsBefore, (std::vector<int>{1, 2})) << "each share event comes before its share";

    auto color = result::ResultRows::ColorRow(ColorTypes::Glasses);
    auto animal = result::ResultRows::AnimalRow(AnimalTypes::Kujira);
    ASSERT_TRUE(color && animal);
    // Taken after the last tap, because another started intent could make the vector reallocate
    // and leave the reference dangling.
    const android::Intent& send = Sent(activity->started[0]);
    EXPECT_EQ(send.Action(), android::Intent::ACTION_SEND);
    EXPECT_EQ(send.Type(), "image/png");
    EXPECT_EQ(send.GetStringExtra(android::Intent::EXTRA_TEXT),
              "ルネフィの結果・・・わたしは「" + color->Name() + animal->Name() + "」でした！\n" +
                  "約100通りの診断結果でサーバルキャットなどこれまでにない動物であなたの性格を例えます！\n" +
                  "誰でも手軽に楽しめるので、ぜひあなたも診断してみよう！ #ルネフィ\n\t" +
                  masterdata::Constant::StoreUrlHttps);
    auto stream = send.GetUriExtra(android::Intent::EXTRA_STREAM);
    ASSERT_NE(stream, nullptr);
    // Turns the shared content address back into a file, which shows which run's screenshot the
    // receiver would get.
    auto shared = android::FileProvider::FileForUri(*stream);
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(std::filesystem::path(*shared), std::filesystem::path(Capture(7)));
    EXPECT_TRUE(host->urls.empty());
}

TEST_F(ResultDetailTest, LineGetsTheTwoNamesWrittenTogetherAfterTheEvent) {
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Heart, AnimalTypes::Okapi), 2));
    ASSERT_TRUE(s.RevealAndOpenDetail());
    ASSERT_TRUE(s.Tap("ResultDetail/LineButton"));
    ASSERT_TRUE(s.Tap("ResultDetail/LineButton"));
    ASSERT_EQ(host->urls.size(), 1u);
    ASSERT_TRUE(s.session.Wait(1.0));
    ASSERT_TRUE(s.Tap("ResultDetail/LineButton"));

    ASSERT_EQ(host->urls.size(), 2u);
    EXPECT_EQ(host->eventsBefore, (std::vector<int>{1, 2}));
    const std::string prefix = "https://line.me/R/msg/text/?";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(host->urls[0].rfind(prefix, 0), 0u) << host->urls[0];
    std::string message = android::Uri::Decode(host->urls[0].substr(prefix.size()));
    auto color = result::ResultRows::ColorRow(ColorTypes::Heart);
    auto animal = result::ResultRows::AnimalRow(AnimalTypes::Okapi);
    ASSERT_TRUE(color && animal);
    // Cuts out the second line of the message: first everything up to and including the first line
    // break goes, then everything from the next one on.
    std::string second = message.substr(message.find('\n') + 1);
    second = second.substr(0, second.find('\n'));
    EXPECT_EQ(second, "わたしは「" + color->Name() + animal->Name() + "」でした！");
    EXPECT_TRUE(activity->started.empty());
}

TEST_F(ResultDetailTest, BothSharesCarryTheResultsOwnPageWhenTheSettingsNameOne) {
    testing::ScopedEnvironment page("MIVORA_SHARE_URL",
                                    std::string("https://mivora.example/results/{animal}-{color}.html"));
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Barbel, AnimalTypes::Monkey), 3));
    ASSERT_TRUE(s.RevealAndOpenDetail());
    ASSERT_TRUE(s.Tap("ResultDetail/TwitterButton"));
    ASSERT_TRUE(s.Tap("ResultDetail/LineButton"));

    // Monkey fills {animal} with 9 and Barbel fills {color} with 5, which gives 9-5.
    const std::string link = "https://mivora.example/results/9-5.html";
    ASSERT_EQ(activity->started.size(), 1u);
    std::string text = Sent(activity->started[0]).GetStringExtra(android::Intent::EXTRA_TEXT).value_or("");
    // The link must be the whole rest of the text after the tab, so anything following it fails
    // the comparison.
    EXPECT_EQ(text.substr(text.find('\t')), "\t" + link);
    ASSERT_EQ(host->urls.size(), 1u);
    std::string message = android::Uri::Decode(host->urls[0].substr(host->urls[0].find('?') + 1));
    // The message ends in a line break, so the search starts one character before it and finds the
    // break ahead of the last line. For "a\nb\n" the size is 4, the search starts at 2 and finds
    // 1, and the rest is "b\n".
    EXPECT_EQ(message.substr(message.rfind('\n', message.size() - 2) + 1), link + "\n");
    EXPECT_EQ(message.find(masterdata::Constant::StoreUrlHttps), std::string::npos);
}

// Runs the way home twice, each time in a fresh session, because whether an ad stands between the
// tap and the title depends on how the session was created.
TEST(ResultHomeTest, HomeDeletesThisRunsScreenshotAndReturnsToTheTitleWithOrWithoutAnAd) {
    for (bool houseAds : {true, false}) {
        SCOPED_TRACE(houseAds ? "with an interstitial" : "without an interstitial");
        ResultSession s(houseAds);
        auto capture = [&](int n) {
            return s.session.DataDir() + "/Capture/tavelin_" + std::to_string(n) + ".png";
        };
        ASSERT_TRUE(engine::Files::WriteAllAtomic(capture(4), "an earlier run"));
        ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Book, AnimalTypes::Cat), 5));
        ASSERT_TRUE(s.RevealAndOpenDetail());
        // Makes sure the file is there first; otherwise its absence after the tap would prove
        // nothing.
        ASSERT_TRUE(engine::Files::Exists(capture(5)));

        ASSERT_TRUE(s.Tap("ResultDetail/HomeButton"));
        double tapped = s.session.Engine().Time();
        // One frame is all the deletion gets, so it must not wait for the ad or the transition.
        ASSERT_TRUE(s.session.Frames(1));
        EXPECT_FALSE(engine::Files::Exists(capture(5)));
        EXPECT_TRUE(engine::Files::Exists(capture(4))) << "only this run's file goes";
        if (houseAds) {
            ASSERT_TRUE(s.session.RunUntil([&] { return s.Active("AdCloseButton"); }, 2.0));
            ASSERT_TRUE(s.session.Wait(1.0));
            EXPECT_EQ(s.session.Engine().Scenes().GetActiveScene().Name(), "Result")
                << "the ad holds the way home";
            ASSERT_TRUE(s.Tap("AdCloseButton"));
        } else {
            // Nothing to show: the request for the title follows 0.2 s after the tap.
            auto* changer = framework::SceneChanger::Instance();
            ASSERT_TRUE(s.session.RunUntil([&] { return changer->IsTransitioning(); }, 1.0));
            // The allowance is two frames at 60 per second, about 0.033 s to either side of 0.2 s.
            EXPECT_NEAR(s.session.Engine().Time() - tapped, 0.2, 2.0 / 60.0 + 1e-6);
        }
        ASSERT_TRUE(s.Settled("Title"));
        EXPECT_TRUE(s.session.Log().Contains("Mivora.Result.ResultScene is destoryed."));
    }
}

// A finger that taps home again before the title is back: in the next frame, while the request
// for the title waits for the ad, and while the transition runs. Only the first tap counts.
TEST(ResultHomeTest, ASecondHomeTapOnTheWayOutIsDropped) {
    struct Case {
        bool houseAds;
        double gap; // seconds between the two taps
    };
    // Without an ad the title is requested 0.2 s after the tap, so the gaps of 2/60 s and 0.1 s
    // fall before that request and 0.4 s falls after it.
    const Case cases[] = {{false, 2.0 / 60.0}, {false, 0.1}, {false, 0.4}, {true, 2.0 / 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.houseAds ? "house ads" : "no ads") + ", second tap after " +
                     std::to_string(c.gap) + " s");
        ResultSession s(c.houseAds);
        ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Heart, AnimalTypes::Dog), 2));
        ASSERT_TRUE(s.RevealAndOpenDetail());
        // The title may already have been loaded on the way here, so the checks below compare
        // against this count instead of expecting exactly one.
        const int titlesBefore = s.session.Log().Count("OnSceneLoaded: Title");
        const auto clicks = ResultSession::PlayTimes(masterdata::Constant::SoundPaths::ClickSePath).size();

        engine::Entity* home = s.Find("ResultDetail/HomeButton");
        ASSERT_NE(home, nullptr);
        std::string why;
        // The centre is worked out before the first tap, so the second can hit the same spot
        // whatever has become of the button by then.
        const std::optional<Vector2> at = app::Finger::Centre(*home, why);
        ASSERT_TRUE(at) << why;
        const Vector2 centre = *at;
        ASSERT_TRUE(s.TapAt(centre));
        // Two frames of the gap are taken off for the tap itself: a gap of 0.1 s waits about 0.067
        // s, and a gap of 2/60 s does not wait at all.
        ASSERT_TRUE(s.session.Wait(c.gap - 2.0 / 60.0));
        ASSERT_TRUE(s.TapAt(centre));
        // The dropped tap makes no sound either: the button no longer answers at all.
        EXPECT_EQ(ResultSession::PlayTimes(masterdata::Constant::SoundPaths::ClickSePath).size(), clicks + 1);
        if (c.houseAds) {
            ASSERT_TRUE(s.session.RunUntil([&] { return s.Active("AdCloseButton"); }, 2.0));
            ASSERT_TRUE(s.Tap("AdCloseButton"));
        }
        ASSERT_TRUE(s.Settled("Title"));
        // Gives a second, queued request time to load the title again before the loads are
        // counted.
        ASSERT_TRUE(s.session.Wait(2.0));
        EXPECT_EQ(s.session.Log().Count("OnSceneLoaded: Title"), titlesBefore + 1);
        EXPECT_EQ(framework::SceneChanger::Instance()->PendingRequests(), 0u);
    }
}

TEST_F(ResultDetailTest, AScreenshotThatNeverAppearsOpensTheTouchAreaAfterThreeSecondsAndSharesText) {
    // A plain file where the folder should be: the capture cannot be written.
    ASSERT_TRUE(engine::Files::WriteAllAtomic(s.session.DataDir() + "/Capture", "not a folder"));
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Paker, AnimalTypes::Penguin), 1));
    ASSERT_TRUE(s.Tap("TapMessage"));
    // This log line marks the moment the capture was requested, from which the three seconds are
    // measured.
    ASSERT_TRUE(s.session.RunUntil([&] { return s.session.Log().Contains("Capture path: "); }, 10.0));
    double asked = s.session.Engine().Time();
    // Checked from both sides: still closed at 2.9 s, then open within one frame of 3.0 s.
    ASSERT_TRUE(s.session.Wait(2.9));
    EXPECT_FALSE(s.Active("TouchArea"));
    ASSERT_TRUE(s.session.RunUntil([&] { return s.Active("TouchArea"); }, 0.5));
    EXPECT_NEAR(s.session.Engine().Time() - asked, 3.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(s.session.Log().Contains("The screenshot did not appear in time"));

    ASSERT_TRUE(s.Tap("TouchArea"));
    ASSERT_TRUE(s.session.Wait(ResultSession::DetailOpenSeconds));
    ASSERT_TRUE(s.Tap("ResultDetail/TwitterButton"));
    ASSERT_EQ(activity->started.size(), 1u);
    const android::Intent& send = Sent(activity->started[0]);
    EXPECT_EQ(send.Type(), "text/plain");
    // With no picture to attach, the share falls back to plain text and carries no stream.
    EXPECT_EQ(send.GetUriExtra(android::Intent::EXTRA_STREAM), nullptr);
    EXPECT_NE(send.GetStringExtra(android::Intent::EXTRA_TEXT)
                  ->find(std::string("\t") + masterdata::Constant::StoreUrlHttps),
              std::string::npos);
}

// A double click on the touch area: its second half lands where the share button appears, and
// must not share; neither does a key pressed while the detail fades in.
TEST_F(ResultDetailTest, ADoubleClickThatOpensTheDetailNeverShares) {
    ASSERT_TRUE(s.Open(ResultSession::Result(ColorTypes::Book, AnimalTypes::Cat), 3));
    ASSERT_TRUE(s.Tap("TapMessage"));
    // The generous limit covers the whole reveal, which has to finish before the touch area opens.
    ASSERT_TRUE(s.session.RunUntil([&] { return s.Active("TouchArea"); }, 14.0));
    engine::Entity* share = nullptr;
    ASSERT_TRUE(s.Tap("TouchArea"));
    share = s.Find("ResultDetail/TwitterButton");
    ASSERT_NE(share, nullptr);
    std::string why;
    std::optional<Vector2> at = app::Finger::Centre(*share, why);
    ASSERT_TRUE(at) << why;
    Vector2 centre = *at;
    ASSERT_TRUE(s.TapAt(centre));
    ASSERT_TRUE(s.session.Wait(0.2));
    ASSERT_TRUE(s.TapAt(centre));
    // The key goes straight into the event queue and needs the following frame to be handled.
    s.session.App().GetHost().Events().QueueKey(engine::EventSystem::Keys::Digit2);
    ASSERT_TRUE(s.session.Frames(1));
    EXPECT_TRUE(activity->started.empty());
    EXPECT_FALSE(s.session.Log().Contains(TwitterEvent));

    ASSERT_TRUE(s.session.Wait(ResultSession::DetailOpenSeconds));
    // The same point shares once the detail has had its time to open, so the earlier taps were
    // dropped because of their timing and not because they missed the button.
    ASSERT_TRUE(s.TapAt(centre));
    EXPECT_EQ(activity->started.size(), 1u);
}

// A context that the result scene cannot show, with the label that names it in a failure trace.
struct Unshowable {
    const char* what;
    std::any context;
};

TEST(ResultUnshowableTest, OffersTheWayHomeInsteadOfTheReveal) {
    // The cases go from an empty context to a well-formed record whose animal 42 or colour 0 has
    // no row.
    const std::vector<Unshowable> cases = {
        {"no context", std::any()},
        {"a context of another kind", std::any(std::string("Sun"))},
        {"an empty record", std::any(std::shared_ptr<result::ResultSceneParameters>())},
        {"an animal without a row", ResultSession::Result(ColorTypes::Sun, static_cast<AnimalTypes>(42))},
        {"a colour without a row", ResultSession::Result(static_cast<ColorTypes>(0), AnimalTypes::Dog)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResultSession s;
        ASSERT_TRUE(s.Open(c.context, 1));
        EXPECT_GE(s.session.Log().CountAtLevel(engine::LogLevel::Error), 1);
        EXPECT_FALSE(s.Active("TapMessage"));
        // The detail is open without a single tap, since the reveal and its touch area are
        // skipped.
        ASSERT_TRUE(s.Active("ResultDetail"));
        EXPECT_FALSE(s.Active("ResultDetail/TwitterButton"));
        EXPECT_FALSE(s.Active("ResultDetail/LineButton"));
        ASSERT_TRUE(s.session.Wait(ResultSession::DetailOpenSeconds));
        EXPECT_EQ(s.Find("ResultDetail/MessageWindow/MessageLabel")->GetComponent<engine::Label>()->Text(),
                  result::ResultDetail::UnavailableMessage);
        // Home has to work even here, because it is the one button the test finds a use for in
        // this state.
        ASSERT_TRUE(s.Tap("ResultDetail/HomeButton"));
        EXPECT_TRUE(s.Settled("Title"));
    }
}

} // namespace
} // namespace mivora
