/*
 * Plays the title screen of the headless app with pointer taps and judges it by what is left
 * behind: sounds played, log lines, entity states and the stored user. The fixture has already
 * waited for the home music and put a plain scene behind play, so the questions never run here.
 * The one test without the fixture boots its own session, because its music has to be held back
 * before the app starts. The record of plays is static and grows through a test, so several tests
 * note its size before a tap and count from there. Waits are in engine seconds and are chosen to
 * fall on one side or the other of a slide, a window's closing or a button's lock.
 */
#include "TitleFixture.h"

#include "ads/AdMob.h"
#include "cloud/FirebaseConnerctor.h"
#include "engine/LateAssets.h"
#include "engine/ui/Label.h"
#include "masterdata/Constant.h"
#include "platform/android/JavaException.h"
#include "platform/android/PlayerClass.h"
#include "title/HelpGroup.h"

#include <gtest/gtest.h>

namespace mivora::title {
namespace {

using masterdata::Constant;

class TitleSceneTest : public testing::TitleFixture {
protected:
    // Expected values must follow this order of names. They are compared exactly, so a link still
    // sliding fails the test.
    std::vector<float> LinkXs() {
        std::vector<float> xs;
        for (const char* name : {"BlogButton", "PlayguideButton", "PolicyButton", "TwitterButton"}) {
            xs.push_back(Rect(name).AnchoredPosition().x);
        }
        return xs;
    }

    std::string MessageText() { return Any("MessageWindow/Message")->GetComponent<engine::Label>()->Text(); }
};

TEST_F(TitleSceneTest, WakesWithItsRecordMusicBannerAndEverythingPutAway) {
    auto result = cloud::FirebaseConnerctor::Instance().Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->UUserId, StoredUser().Id());
    EXPECT_EQ(result->AnimalType, cloud::UResult::AnimalTypes{0});
    // SetUp cleared the plays before booting, so the count covers this visit alone.
    EXPECT_EQ(StartsOfHomeMusic(), 1);
    ASSERT_NE(ads::AdMob::Instance(), nullptr);
    session->Frames(2);
    EXPECT_TRUE(ads::AdMob::Instance()->IsBannerShown());

    // The parentheses matter: they give four copies of HiddenX, where braces would give a list of
    // two numbers.
    EXPECT_EQ(LinkXs(), std::vector<float>(4, HelpGroup::HiddenX));
    // The flag reads true while the links are put away and false while they are out.
    EXPECT_TRUE(Title().IsShowHelp());
    for (const char* window : {"MessageWindow", "ReviewWindow"}) {
        SCOPED_TRACE(window);
        EXPECT_FALSE(Any(window)->ActiveSelf());
        EXPECT_EQ(Rect(window).LocalScale().x, 0.0f);
    }
    engine::Entity* block = Any("TouchBlock");
    EXPECT_FALSE(block->ActiveSelf());
    // Under the message window and over everything else of the screen.
    EXPECT_EQ(block->SiblingIndex() + 1, Any("MessageWindow")->SiblingIndex());
    // The window is the last child: with ten children it has index 9 and the blocker index 8.
    EXPECT_EQ(Any("MessageWindow")->SiblingIndex() + 1, static_cast<int>(block->Parent()->ChildCount()));
    // The links wait under the help button, which is drawn after them.
    EXPECT_GT(Any("HelpButton")->SiblingIndex(), Any("TwitterButton")->SiblingIndex());
    // Nothing of the screen reaches into the banner's strip, except what covers the whole screen.
    for (const char* name : {"PlayButton", "HelpGroup", "Lead", "Animals"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(Rect(name).CanvasCorners()[0].y, 100.0f);
    }
}

// The browser brings the title's music with the next screen's resources, after the title is up.
TEST(TitleMusicTest, MusicStillOnItsWayStartsOnTheTitleOnceItIsIn) {
    engine::Audio::ClearPlays();
    // Has to come before the session is built, or the title would find its music there on waking.
    engine::LateAssets::Expect({"question", {"Sounds/bgm_home"}, {"Question"}});
    app::HeadlessSession session;
    ASSERT_TRUE(session.Booted());
    auto music = [] {
        int count = 0;
        for (const auto& play : engine::Audio::Plays()) {
            count += play.path == "Sounds/bgm_home" ? 1 : 0;
        }
        return count;
    };
    // The fixture's way of waiting counts starts of the home music and would time out here, so the
    // active play button tells that the title is up.
    ASSERT_TRUE(
        session.RunUntil([&] { return session.Engine().FindAll("PlayButton", false).size() == 1; }, 10.0));
    session.Wait(2.0);
    EXPECT_EQ(music(), 0) << "nothing to play yet";
    engine::LateAssets::Arrived("question");
    session.Wait(0.5);
    EXPECT_EQ(music(), 1) << "played once it came, and only once";
    // A second start would show up within this further second.
    session.Wait(1.0);
    EXPECT_EQ(music(), 1);
    // The expectation is static and outlives the session, so it is cleared for the tests that
    // follow.
    engine::LateAssets::ResetForTests();
}

TEST_F(TitleSceneTest, HelpSlidesOutOnceWithinASecondAndBackAfterIt) {
    Tap("HelpButton");
    session->Wait(0.2);
    EXPECT_EQ(LinkXs(), (std::vector<float>{HelpGroup::BlogX, HelpGroup::PlayguideX, HelpGroup::PolicyX,
                                            HelpGroup::TwitterX}));
    EXPECT_FALSE(Title().IsShowHelp());

    // 0.5 s after the first: heard, but ignored.
    session->Wait(0.3);
    std::size_t before = engine::Audio::Plays().size();
    Tap("HelpButton");
    session->Wait(0.3);
    EXPECT_EQ(SoundCount("Sounds/se_click", before), 1);
    EXPECT_EQ(LinkXs()[0], HelpGroup::BlogX);
    EXPECT_FALSE(Title().IsShowHelp());

    // By the third tap 0.2 + 0.3 + 0.3 + 0.3 = 1.1 s have passed since the first, but only 0.6 s
    // since the ignored one. An ignored tap must therefore not start the second over again.
    session->Wait(0.3);
    Tap("HelpButton");
    session->Wait(0.2);
    EXPECT_EQ(LinkXs(), std::vector<float>(4, HelpGroup::HiddenX));
    EXPECT_TRUE(Title().IsShowHelp());
}

TEST_F(TitleSceneTest, TwoQuickPlayTapsStartOneDiagnosis) {
    std::size_t before = engine::Audio::Plays().size();
    Tap("PlayButton");
    EXPECT_FALSE(Any("PlayButton")->GetComponent<engine::Button>()->Enabled());
    Tap("PlayButton");
    EXPECT_EQ(SoundCount("Sounds/se_click_start", before), 1);
    ASSERT_TRUE(session->RunUntil([&] { return session->Log().Contains("OnSceneLoaded: Question"); }, 5.0));
    // Leaves time for a second diagnosis to start, so that the counts of one below mean something.
    session->Wait(1.0);
    EXPECT_EQ(StoredUser().ExeCount(), 1);
    EXPECT_EQ(session->Log().Count("OnSceneLoaded: Question"), 1);
    EXPECT_EQ(session->Log().Count("Mivora.Title.TitleScene is destoryed."), 1);
}

// Which sound each button makes, and what it opens.
TEST_F(TitleSceneTest, EveryButtonButTheBlogClicksAndTheLinksOpenTheirPages) {
    Tap("HelpButton");
    session->Wait(1.0);
    // A null sound stands for a button that must stay silent.
    struct Case {
        const char* button;
        const char* sound;
        const char* url;
    };
    const Case cases[] = {
        {"PolicyButton", "Sounds/se_click", Constant::PolicyUrl},
        {"BlogButton", nullptr, Constant::BlogUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::size_t before = engine::Audio::Plays().size();
        Tap(c.button);
        // Exactly one play, or none, may be added by the tap; only when there is one does the last
        // play belong to this button.
        EXPECT_EQ(engine::Audio::Plays().size() - before, c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(engine::Audio::Plays().back().path, c.sound);
        }
        EXPECT_EQ(session->Log().Count(std::string("OpenURL: ") + c.url), 1);
    }
}

TEST_F(TitleSceneTest, PlayGuideBlocksTheScreenUntilItHasClosed) {
    Tap("HelpButton");
    session->Wait(1.0);
    Tap("PlayguideButton");
    EXPECT_TRUE(Any("TouchBlock")->ActiveSelf());
    session->Wait(0.25);
    EXPECT_EQ(MessageText(), Title().PlayguideMessage());
    // The length is in bytes: this character takes three in UTF-8.
    EXPECT_EQ(Title().PlayguideMessage().substr(0, 3), "質");
    EXPECT_EQ(Title().PlayguideMessage().back(), '\n');

    // Play lies under the blocker.
    Tap("PlayButton");
    // A tap that reached play would have disabled it at once, so being enabled shows that the
    // blocker took the press.
    EXPECT_TRUE(Any("PlayButton")->GetComponent<engine::Button>()->Enabled());

    Tap("MessageWindow/CloseButton");
    // At 0.1 s the window is still closing and the blocker must hold; at 0.1 + 0.15 = 0.25 s both
    // must be gone.
    session->Wait(0.1);
    EXPECT_TRUE(Any("TouchBlock")->ActiveSelf());
    session->Wait(0.15);
    EXPECT_FALSE(Any("TouchBlock")->ActiveSelf());
    EXPECT_FALSE(Any("MessageWindow")->ActiveSelf());
    EXPECT_EQ(StoredUser().ExeCount(), 0);
}

TEST_F(TitleSceneTest, TwitterWithoutItsAppOpensTheProfileOnTheWebOnceForADoubleTap) {
    Tap("HelpButton");
    session->Wait(1.0);
    std::size_t before = engine::Audio::Plays().size();
    Tap("TwitterButton");
    Tap("TwitterButton");
    // Both taps are heard, though only one page opens.
    EXPECT_EQ(SoundCount("Sounds/se_click", before), 2);
    session->Wait(0.25);
    EXPECT_EQ(session->Log().Count("OpenURL: https://twitter.com/mivora_app"), 1);
    // The web address begins with https, so this matches only an attempt at an address that itself
    // begins with twitter.
    EXPECT_FALSE(session->Log().Contains("OpenURL: twitter"));
    EXPECT_FALSE(Any("MessageWindow")->ActiveSelf());
    session->Wait(1.0);
    Tap("TwitterButton");
    EXPECT_EQ(session->Log().Count("OpenURL: https://twitter.com/mivora_app"), 2);
}

// Nothing takes even the web address: the user reads a plain sentence, never an exception.
TEST_F(TitleSceneTest, TwitterThatCannotOpenAtAllSaysSoPlainlyAndTheScreenStaysUsable) {
    // Stands in for a device where no app accepts the request, by throwing for every intent.
    class Refusing : public platform::android::Activity {
        void StartActivity(const platform::android::Intent& intent) override {
            throw platform::android::JavaException(platform::android::JavaException::ActivityNotFound,
                                                   "No Activity found to handle " + intent.ToString());
        }
    };
    platform::android::PlayerClass::CurrentActivity(std::make_shared<Refusing>());
    Tap("HelpButton");
    session->Wait(1.0);
    Tap("TwitterButton");
    session->Wait(0.25);
    // The current activity is shared by the whole process, so the refusing one is taken out before
    // anything is checked and cannot reach later tests.
    platform::android::PlayerClass::CurrentActivity(nullptr);
    EXPECT_EQ(MessageText(), title::TitleScene::TwitterFailedMessage);
    EXPECT_TRUE(session->Log().Contains("Twitter: android.content.ActivityNotFoundException: No Activity"));

    Tap("MessageWindow/CloseButton");
    session->Wait(0.3);
    EXPECT_FALSE(Any("MessageWindow")->ActiveSelf());
    Tap("PlayButton");
    // The count rises only if play got the tap, which shows that the blocker went away with the
    // window.
    EXPECT_EQ(StoredUser().ExeCount(), 1);
}

TEST_F(TitleSceneTest, EveryVisitPreparesAFreshRecordRestartsTheMusicAndAsksForTheBanner) {
    auto first = cloud::FirebaseConnerctor::Instance().Result();
    ASSERT_TRUE(ReenterTitle());
    auto second = cloud::FirebaseConnerctor::Instance().Result();
    // The record must be a new object for the same user, not the old one reused.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->UUserId, second->UUserId);
    // One start from SetUp and one from coming back.
    EXPECT_EQ(StartsOfHomeMusic(), 2);
    session->Frames(2);
    EXPECT_TRUE(ads::AdMob::Instance()->IsBannerShown());
    // A second visit must not stack another banner on the first.
    EXPECT_EQ(session->Engine().FindAll("AdBanner", false).size(), 1u);
}

} // namespace
} // namespace mivora::title
