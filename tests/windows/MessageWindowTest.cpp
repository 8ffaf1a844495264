/*
 * Drives a message window inside a running engine and watches its scale, text, button and sounds
 * as time passes. ShowAsObservable starts a growth of 0.2 s, after which the text appears and the
 * button is enabled. An accepted tap starts a shrink of the same length, and the subscriber hears
 * of the close when that is done. Build has to come first in each test, since the window, label
 * and button pointers are null until the scene has been built.
 */
#include "windows/MessageWindow.h"
#include "audio/AudioFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"

#include <gtest/gtest.h>

namespace mivora::windows {
namespace {

// A message window as a scene lays it out: the window with its label and, unless asked not to,
// its close button; the sound objects live in "Common".
class MessageWindowTest : public audio::AudioFixture {
protected:
    void Build(bool withCloseButton = true) {
        // The builder is stored by the engine, so it captures the flag by value. It runs when the
        // scene is loaded and fills in the members, which is why Setup comes after LoadFirstScene.
        engine->Scenes().RegisterBuilder("Screen", [this, withCloseButton](engine::Scene scene) {
            engine::Entity* root = scene.CreateRoot("MessageWindow");
            window = root->AddComponent<MessageWindow>();
            label = root->CreateChild("Message")->AddComponent<engine::Label>();
            window->MessageLabel(label);
            if (withCloseButton) {
                button = root->CreateChild("CloseButton")->AddComponent<engine::Button>();
                window->CloseButton(button);
            }
        });
        LoadCommon();
        engine->Scenes().LoadFirstScene("Screen");
        window->Setup();
    }

    // Needs a button, so it must not be called after Build(false).
    void Tap() {
        button->PointerDown();
        button->PointerUp(true);
    }
    float Scale() const { return window->GetEntity().GetComponent<engine::Rectangle>()->LocalScale().x; }
    bool Active() const { return window->GetEntity().ActiveSelf(); }
    void RunFor(double seconds) {
        double end = engine->Time() + seconds;
        // The small tolerance keeps rounding from adding a frame: 0.3 s at 1/60 s a frame is 18
        // steps, even if the sum ends a hair short.
        while (engine->Time() + 1e-9 < end) {
            engine->Step();
        }
    }

    MessageWindow* window = nullptr;
    engine::Label* label = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(MessageWindowTest, TheTextAppearsOnlyOnceTheWindowHasFullyGrown) {
    Build();
    EXPECT_FALSE(Active());
    EXPECT_EQ(Scale(), 0.0f);
    int closed = 0;
    double start = engine->Time();
    auto subscription =
        window->ShowAsObservable("お疲れ様でした。").Subscribe([&](const rx::Unit&) { ++closed; });
    EXPECT_TRUE(Active());

    Tap(); // during the opening: the button is still disabled
    double shownAt = -1.0;
    // Stops at the first frame that shows text; the limit of 30 frames, 0.5 s, ends the loop if
    // none appears.
    for (int frame = 0; frame < 30 && shownAt < 0.0; ++frame) {
        engine->Step();
        if (!label->Text().empty()) {
            shownAt = engine->Time() - start;
            EXPECT_EQ(Scale(), 1.0f) << "text shown at scale " << Scale();
        } else {
            EXPECT_FALSE(button->Enabled());
        }
    }
    EXPECT_EQ(label->Text(), "お疲れ様でした。");
    // The text may come at the first frame at or after 0.2 s, so the upper bound is one frame
    // later, with a little slack for rounding.
    EXPECT_GE(shownAt, 0.2 - 1e-6);
    EXPECT_LT(shownAt, 0.2 + 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(PlayedPaths().empty()) << "a tap on the disabled button makes no sound";
    // A tap made during the opening must not be remembered and close the window later.
    RunFor(1.0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Active());
}

TEST_F(MessageWindowTest, TwoTapsWithinASecondCloseOnceAndBothSound) {
    Build();
    std::vector<std::string> closes;
    // The caller opens the window again as soon as it has closed, as a queue of messages would.
    auto first = window->ShowAsObservable("一つ目")
                     .FlatMap([&](const rx::Unit&) {
                         closes.push_back("一つ目");
                         return window->ShowAsObservable("二つ目");
                     })
                     .Subscribe([&](const rx::Unit&) { closes.push_back("二つ目"); });
    RunFor(0.3);
    ASSERT_EQ(label->Text(), "一つ目");
    Tap();
    RunFor(0.1);
    EXPECT_EQ(label->Text(), "一つ目") << "the text stays while the window shrinks";
    EXPECT_LT(Scale(), 1.0f);
    RunFor(0.4); // closed at 0.5, open again by 0.7: the second tap is still within the second
    ASSERT_EQ(label->Text(), "二つ目");
    EXPECT_EQ(Scale(), 1.0f);
    // This tap comes at 0.8 s, half a second after the one accepted at 0.3 s. The button clicks,
    // but the window ignores it.
    Tap();
    RunFor(0.4);
    EXPECT_EQ(closes, (std::vector<std::string>{"一つ目"}));
    EXPECT_EQ(PlayedPaths(), (std::vector<std::string>{"Sounds/se_click", "Sounds/se_click"}));
    EXPECT_EQ(Scale(), 1.0f);

    RunFor(0.3); // more than a second after the first accepted tap
    // The clock is at 1.5 s, 1.2 s after the accepted tap, so this one closes the window.
    Tap();
    RunFor(0.3);
    EXPECT_EQ(closes, (std::vector<std::string>{"一つ目", "二つ目"}));
    EXPECT_FALSE(Active());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(label->Text(), "");
    EXPECT_FALSE(button->Enabled());
}

TEST_F(MessageWindowTest, ShowingAgainGrowsFromNothingAgain) {
    Build();
    int closed = 0;
    auto once = window->ShowAsObservable("a").Subscribe([&](const rx::Unit&) { ++closed; });
    RunFor(0.3);
    Tap();
    RunFor(0.3);
    ASSERT_EQ(closed, 1);
    auto again = window->ShowAsObservable("b").Subscribe([&](const rx::Unit&) { ++closed; });
    // One frame is a twelfth of the 0.2 s growth, so the scale has left 0 but is far from full. A
    // scale left over from the first show would fail here.
    engine->Step();
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 0.5f) << "the second show starts from scale 0";
    EXPECT_EQ(label->Text(), "");
    RunFor(0.3);
    EXPECT_EQ(label->Text(), "b");
}

TEST_F(MessageWindowTest, ShowingWhileItShrinksLeavesItOpenAndClosable) {
    Build();
    std::vector<std::string> closes;
    auto first = window->ShowAsObservable("a").Subscribe([&](const rx::Unit&) { closes.push_back("a"); });
    RunFor(0.3);
    Tap();
    RunFor(0.1); // halfway through the shrinking, another caller shows it
    auto second = window->ShowAsObservable("b").Subscribe([&](const rx::Unit&) { closes.push_back("b"); });
    RunFor(0.5);
    // The first caller still hears of its close although the window was shown again in the middle
    // of it; the second caller hears nothing until its own close.
    EXPECT_EQ(closes, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Active());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(label->Text(), "b");
    ASSERT_TRUE(button->Enabled());
    // The accepted tap was at 0.3 s and the clock reads 0.9 s here; the wait brings it to 1.4 s.
    RunFor(0.5); // past the close button's one-second throttle
    Tap();
    RunFor(0.3);
    EXPECT_EQ(closes, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Active());
}

TEST_F(MessageWindowTest, WithoutACloseButtonTheWindowOpensButNeverCloses) {
    Build(false);
    bool closed = false;
    auto subscription = window->ShowAsObservable("診断中").Subscribe([&](const rx::Unit&) { closed = true; });
    // Far longer than opening and closing take together, so a close that came by itself would be
    // noticed.
    RunFor(5.0);
    EXPECT_EQ(label->Text(), "診断中");
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(closed);
}

TEST_F(MessageWindowTest, ACallerThatLeavesBeforeTheCloseLeavesTheWindowOpen) {
    Build();
    bool closed = false;
    auto subscription = window->ShowAsObservable("x").Subscribe([&](const rx::Unit&) { closed = true; });
    engine->Step();
    subscription.Dispose(); // during the opening: the window still opens fully
    RunFor(0.3);
    EXPECT_EQ(label->Text(), "x");
    // Disposing did not stop the opening, but it did end the reaction to taps: this one does not
    // even start the shrink, so the scale is still 1 half a second later.
    Tap();
    RunFor(0.5);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Active());
    EXPECT_EQ(Scale(), 1.0f);
}

} // namespace
} // namespace mivora::windows
