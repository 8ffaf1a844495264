/*
 * Tests the click stream that plays a sound effect for a button. The fixture loads the scene with
 * the audio objects and then one holding a single button, and the tests subscribe, click through
 * pointer events and compare the engine's record of plays with what the subscribers saw. They fix
 * the order of sound and subscriber, one sound for each subscription, and how long a subscription
 * lives.
 */
#include "AudioFixture.h"
#include "audio/ButtonExtensions.h"
#include "engine/ui/Button.h"

namespace mivora::audio {
namespace {

using SeTypes = SePlayer::SeTypes;
using Strings = std::vector<std::string>;

class OnClickWithSeTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The base has to be set up first, because it provides the engine used here.
        engine->Scenes().RegisterBuilder("Screen", [this](engine::Scene scene) {
            button = scene.CreateRoot("PlayButton")->AddComponent<engine::Button>();
        });
    }
    // The scene with the players comes first, so that they are there when the button is clicked.
    // withObjects is read during this call and must be set before it.
    void Build() {
        LoadCommon();
        engine->Scenes().LoadFirstScene("Screen");
    }
    void Click() {
        button->PointerDown();
        button->PointerUp(true);
    }
    engine::Button* button = nullptr;
};

// The subscriber notes how many plays are on record when it is called. The result 1, 2 means the
// sound came first; the other order would give 0, 1.
TEST_F(OnClickWithSeTest, TheSoundPlaysBeforeTheSubscriberSeesTheClick) {
    Build();
    std::vector<std::size_t> playsSeenBySubscriber;
    bool completed = false;
    auto subscription =
        ButtonExtensions::OnClickWithSe(*button, SeTypes::Button2)
            .Subscribe([&](const rx::Unit&) { playsSeenBySubscriber.push_back(PlayedPaths().size()); },
                       [&] { completed = true; });
    Click();
    Click();
    EXPECT_EQ(playsSeenBySubscriber, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(PlayedPaths(), (Strings{"Sounds/se_click_start", "Sounds/se_click_start"}));
    EXPECT_FALSE(completed);
    subscription.Dispose();
    Click();
    EXPECT_EQ(PlayedPaths().size(), 2u) << "a disposed subscription neither listens nor sounds";
    EXPECT_EQ(button->OnClick().Count(), 0u);
}

// The sound belongs to the subscription and not to the click: two subscribers make two plays, and
// after one is disposed the next click adds a single one, three in all.
TEST_F(OnClickWithSeTest, TwoSubscriptionsSoundTwicePerClick) {
    Build();
    auto clicks = ButtonExtensions::OnClickWithSe(*button, SeTypes::Button);
    int first = 0;
    int second = 0;
    auto a = clicks.Subscribe([&](const rx::Unit&) { ++first; });
    auto b = clicks.Subscribe([&](const rx::Unit&) { ++second; });
    Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(PlayedPaths(), (Strings{"Sounds/se_click", "Sounds/se_click"}));
    a.Dispose();
    Click();
    EXPECT_EQ(PlayedPaths().size(), 3u);
    EXPECT_EQ(second, 2);
}

// Without a player the sound is dropped, but the click still reaches the subscriber.
TEST_F(OnClickWithSeTest, WithoutASoundPlayerTheClickStillGoesThrough) {
    withObjects = false;
    Build();
    int clicks = 0;
    auto subscription =
        ButtonExtensions::OnClickWithSe(*button, SeTypes::Medal).Subscribe([&](const rx::Unit&) {
            ++clicks;
        });
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(PlayedPaths().empty());
}

// The subscriber holds a shared token and the test watches it through a weak pointer, so the token
// expires exactly when the subscriber is freed.
TEST_F(OnClickWithSeTest, ASubscriptionNobodyDisposedIsFreedWithItsButton) {
    Build();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> subscriber = token;
    {
        // Leaving this block drops the subscription handle without disposing it, and the
        // subscription must go on.
        auto subscription =
            ButtonExtensions::OnClickWithSe(*button, SeTypes::Button).Subscribe([token](const rx::Unit&) {
                ++*token;
            });
    }
    // From here on the subscriber's copy is the only owner of the token.
    token.reset();
    Click();
    ASSERT_FALSE(subscriber.expired()) << "the button keeps its click subscriptions";
    EXPECT_EQ(*subscriber.lock(), 1);
    engine->Destroy(&button->GetEntity());
    // Destroying is followed by a step before the check, so that the engine can carry it out.
    engine->Step();
    EXPECT_TRUE(subscriber.expired()) << "the chain behind the click stream outlived its button";
}

} // namespace
} // namespace mivora::audio
