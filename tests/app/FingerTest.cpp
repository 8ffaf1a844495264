/*
 * Taps the demo screen's button through a simulated finger in a headless session and checks both
 * what the finger reports and whether the click took effect. A tap is first aimed, by finding the
 * target's centre, and then carried out as a press and a release. The two can come from one call
 * that runs the frames itself or from separate calls between the caller's own frames. Failures to
 * aim come back as text in the why argument.
 */
#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "scenes/DemoScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mivora::app {
namespace {

// The demo screen, whose one button changes the message when it is clicked: a tap counts only
// when that text changes.
struct DemoScreen {
    DemoScreen() : session(DemoOptions()), finger(session) {}

    // Static because the constructor calls it to build the session, before any member exists.
    static Options DemoOptions() {
        Options options;
        options.firstScene = scenes::DemoScene::Name;
        return options;
    }

    engine::Entity* Canvas() { return session.Engine().Find("/Canvas"); }
    engine::Entity* Button() { return session.Engine().Find("/Canvas/DemoButton"); }
    bool Clicked() {
        return session.Engine().Find("Message")->GetComponent<engine::Label>()->Text() ==
               scenes::DemoScene::TappedText;
    }
    // Fully transparent, yet it still takes the press, so the button is visible but out of reach.
    void CoverWithBlocker() {
        auto* blocker = Canvas()->CreateChild("Blocker")->AddComponent<engine::Image>();
        blocker->Color({0.0f, 0.0f, 0.0f, 0.0f});
        blocker->GetRectangle().Stretch();
    }

    // Must stay declared before the finger, which is constructed from it; members are initialised
    // in the order of declaration.
    HeadlessSession session;
    Finger finger;
};

// Inheriting the screen gives each TEST_F a session of its own and lets its body use the members
// directly.
class FingerTest : public ::testing::Test, protected DemoScreen {};

// What took the press and whether it clicked, for the ways a tap on the button can go.
TEST(FingerTapTest, TheTouchSaysWhatTookThePressAndOnlyAReachableButtonClicks) {
    struct Case {
        const char* name;
        std::function<void(DemoScreen&)> arrange;
        bool slideOff;
        const char* pressed;
        const char* taker;
        bool clicks;
    };
    // The object pressed and the one taking the press can differ: under the blocker the press
    // lands on "/Canvas/Blocker" and the taker is empty. A disabled button and a press that slides
    // off still name the button as taker, but neither clicks.
    std::vector<Case> cases = {
        {"plain", [](DemoScreen&) {}, false, "/Canvas/DemoButton", "/Canvas/DemoButton", true},
        {"covered", [](DemoScreen& t) { t.CoverWithBlocker(); }, false, "/Canvas/Blocker", "", false},
        {"disabled", [](DemoScreen& t) { t.Button()->GetComponent<engine::Button>()->Interactable(false); },
         false, "/Canvas/DemoButton", "/Canvas/DemoButton", false},
        {"slid off", [](DemoScreen&) {}, true, "/Canvas/DemoButton", "/Canvas/DemoButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so a blocker or a disabled button does not reach the next
        // one.
        DemoScreen t;
        ASSERT_TRUE(t.session.Booted());
        ASSERT_TRUE(t.session.Frames(1));
        c.arrange(t);
        std::string why;
        // Aiming looks only at the button's own place, so it succeeds even when something covers
        // it.
        std::optional<Vector2> centre = Finger::Centre(*t.Button(), why);
        ASSERT_TRUE(centre) << why;
        // Left empty, the finger lifts where it pressed; the slide lifts at (1, 1), away from the
        // button.
        std::optional<Vector2> release;
        if (c.slideOff) {
            release = Vector2{1.0f, 1.0f};
        }
        // True means the tap was carried out, not that anything was clicked.
        ASSERT_TRUE(t.finger.TapAt(*centre, why, 3, release)) << why;
        EXPECT_EQ(t.finger.LastTouch().pressed, c.pressed);
        EXPECT_EQ(t.finger.LastTouch().taker, c.taker);
        EXPECT_EQ(t.Clicked(), c.clicks);
        EXPECT_FALSE(t.finger.Holding());
    }
}

// Each way a tap cannot even be aimed says so, in words a script's error can carry.
TEST_F(FingerTest, ATargetThatCannotBeAimedAtSaysWhy) {
    ASSERT_TRUE(session.Booted());
    // A root with a rectangle but no canvas above it, so it has no place on the screen to aim at.
    engine::Entity* floating = session.Engine().Scenes().GetActiveScene().CreateRoot("Floating");
    floating->AddComponent<engine::Rectangle>();
    Canvas()->CreateChild("Hidden")->SetActive(false);
    struct Case {
        const char* target;
        const char* why;
    };
    for (const Case& c :
         {Case{"Floating", "/Floating is not on a canvas, so it cannot be tapped"},
          Case{"Ghost", "nothing is named Ghost"}, Case{"Hidden", "Hidden is not active (/Canvas/Hidden)"}}) {
        SCOPED_TRACE(c.target);
        std::string why;
        double before = session.Engine().Time();
        EXPECT_FALSE(finger.Tap(c.target, why));
        // Compared word for word, so rewording a message means changing this table too.
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(session.Engine().Time(), before) << "no frame runs for a tap that cannot be aimed";
    }
    EXPECT_FALSE(Clicked());
}

// Autoplay's way: the press and the release made between frames the caller runs itself.
TEST_F(FingerTest, APressHeldAcrossTheCallersFramesClicksOnRelease) {
    ASSERT_TRUE(session.Booted());
    ASSERT_TRUE(session.Frames(1));
    std::string why;
    std::optional<Vector2> centre = Finger::Centre(*Button(), why);
    ASSERT_TRUE(centre) << why;
    finger.Press(*centre);
    ASSERT_TRUE(session.Frames(2));
    EXPECT_TRUE(finger.Holding());
    EXPECT_FALSE(Clicked()) << "a click comes with the release";
    // The taker is already known while the finger is down, before any click.
    EXPECT_EQ(finger.LastTouch().taker, "/Canvas/DemoButton");
    finger.Release();
    // The release needs a frame to be processed before the message can change.
    ASSERT_TRUE(session.Frames(1));
    EXPECT_TRUE(Clicked());
}

} // namespace
} // namespace mivora::app
