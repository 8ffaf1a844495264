/*
 * Drives the event system with queued pointer and finger events and counts the clicks that reach
 * two overlapping buttons. Events are only queued by the tests; running a frame is what delivers
 * them, so each check follows a call to Frames. The counters show both that the right button
 * clicked and that the one beneath stayed quiet. The cases cover what blocks a tap, how a press
 * and its release belong together, multi-touch, and hit areas that are turned or scaled.
 */
#include "UiFixture.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <functional>

namespace mivora::engine {
namespace {

// Two buttons on the same spot, the top one drawn later; the cases change what lies on top.
class InputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The order matters: the later child is drawn over the earlier one, so the top button has
        // to be added second.
        bottom = AddButton("Bottom", bottomClicks);
        top = AddButton("Top", topClicks);
    }

    Button* AddButton(const char* name, int& clicks) {
        Image* image = AddImage(canvas, name, Color::FromHex(0x808080), {320.0f, 568.0f}, {200.0f, 100.0f});
        auto* button = image->GetEntity().AddComponent<Button>();
        // The counter is captured by reference, so it has to outlive the button; the callers pass
        // fixture members.
        button->OnClick().Connect([&clicks] { ++clicks; });
        return button;
    }

    // Press and release in separate frames, at screen points.
    void Tap(Vector2 down, Vector2 up) {
        host->Events().QueuePointer(true, down);
        Frames(1);
        host->Events().QueuePointer(false, up);
        Frames(1);
    }
    // The middle of the 640 x 1136 screen and of both buttons. It is the same point whether y is
    // counted up or down, as 1136 - 568 = 568.
    void Tap() { Tap({320.0f, 568.0f}, {320.0f, 568.0f}); }

    // SetUp points these at a new pair of buttons, so a pointer copied before a rebuild must not
    // be used after it.
    Button* bottom = nullptr;
    Button* top = nullptr;
    int bottomClicks = 0;
    int topClicks = 0;
};

TEST_F(InputTest, TheTopmostTargetTakesTheTapAndBlockersReallyBlock) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int expectedTop;
        int expectedBottom;
    };
    // The lambdas capture this rather than the buttons, so they act on the pair that the latest
    // SetUp made. The two numbers are the clicks expected on the top and on the bottom button.
    std::vector<Case> cases = {
        {"top button clicks, the one beneath does not", [] {}, 1, 0},
        {"a disabled button still takes the tap", [this] { top->Interactable(false); }, 0, 0},
        {"a button in a non-interactable group still takes the tap",
         [this] { top->GetEntity().AddComponent<AlphaGroup>()->Interactable(false); }, 0, 0},
        {"an inactive button takes nothing", [this] { top->GetEntity().SetActive(false); }, 0, 1},
        {"a group that does not block lets the tap through",
         [this] { top->GetEntity().AddComponent<AlphaGroup>()->BlocksRaycasts(false); }, 0, 1},
        {"an image that is no raycast target lets the tap through",
         [this] { top->GetEntity().GetComponent<Image>()->RaycastTarget(false); }, 0, 1},
        {"a transparent blocker above both takes the tap",
         [this] {
             // Alpha 0 does not matter to the hit test; being a raycast target does. The picture
             // has no button, so the tap ends there.
             AddImage(canvas, "Blocker", Color(0, 0, 0, 0), {320.0f, 568.0f}, {640.0f, 1136.0f});
         },
         0, 0},
        {"a blocker inside the top button passes the tap to it",
         [this] {
             // Placed from the parent's lower left corner, so (100, 50) is the middle of the 200 x
             // 100 button. The icon is hit first, and the click goes to the button it sits in.
             AddImage(&top->GetEntity(), "Icon", Color(1, 1, 1, 1), {100.0f, 50.0f}, {50.0f, 50.0f});
         },
         1, 0},
        {"a later canvas covers an earlier one",
         [this] {
             // Neither canvas sets a sort order here, so the one created later lies on top.
             Entity* overlay = engine->CreateEntity("Overlay");
             overlay->AddComponent<Canvas>();
             AddImage(overlay, "Sheet", Color(0, 0, 0, 0.2f), {320.0f, 568.0f}, {640.0f, 1136.0f});
         },
         0, 0},
        {"sort order puts the first canvas back on top",
         [this] {
             Entity* overlay = engine->CreateEntity("Overlay");
             // Minus one puts the overlay below the first canvas although it was created later.
             overlay->AddComponent<Canvas>()->SortOrder(-1);
             AddImage(overlay, "Sheet", Color(0, 0, 0, 0.2f), {320.0f, 568.0f}, {640.0f, 1136.0f});
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case first takes that screen down and
        // builds its own. The last one is left for the framework's TearDown. The counters are
        // fixture members that SetUp does not reset, hence the line between.
        TearDown();
        bottomClicks = topClicks = 0;
        SetUp();
        c.setUp();
        Tap();
        EXPECT_EQ(topClicks, c.expectedTop);
        EXPECT_EQ(bottomClicks, c.expectedBottom);
    }
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    // The buttons cover x 220 to 420 and y 518 to 618, so (600, 100) misses both.
    Tap({320.0f, 568.0f}, {600.0f, 100.0f});
    EXPECT_EQ(topClicks, 0) << "released outside";
    Tap({600.0f, 100.0f}, {320.0f, 568.0f});
    EXPECT_EQ(topClicks, 0) << "pressed outside";
    // Both points lie inside the button although they are 180 units apart: moving does not cancel
    // a click as long as the release hits the same button.
    Tap({230.0f, 530.0f}, {410.0f, 600.0f});
    EXPECT_EQ(topClicks, 1) << "moved within the button";
}

TEST_F(InputTest, AButtonDisabledOrHiddenWhileHeldDoesNotClick) {
    host->Events().QueuePointer(true, {320.0f, 568.0f});
    Frames(1);
    EXPECT_TRUE(top->IsPressed());
    EXPECT_FALSE(bottom->IsPressed());
    // Disabled between press and release, so it is the state at the release that decides whether
    // the held button clicks.
    top->Interactable(false);
    host->Events().QueuePointer(false, {320.0f, 568.0f});
    Frames(1);
    EXPECT_EQ(topClicks, 0);
    EXPECT_FALSE(top->IsPressed());
    top->Interactable(true);
    host->Events().QueuePointer(true, {320.0f, 568.0f});
    Frames(1);
    // With the top button hidden, the release point now lies on the bottom one, which never saw
    // the press.
    top->GetEntity().SetActive(false);
    host->Events().QueuePointer(false, {320.0f, 568.0f});
    Frames(1);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, 0) << "the release belongs to the press, not to what is beneath now";
}

// A touch screen's fingers: one finger taps; a second one that lands makes the touch a pinch,
// which presses nothing, until every finger is up again. A touch that turns into a pan of the
// page is let go without a click.
TEST_F(InputTest, ASecondFingerOrACancelMakesTheTouchNoTap) {
    EventSystem& events = host->Events();
    const Vector2 centre{320.0f, 568.0f};
    events.QueueFinger(1, true, centre);
    Frames(1);
    events.QueueFinger(1, false, centre);
    Frames(1);
    EXPECT_EQ(topClicks, 1) << "one finger taps";

    events.QueueFinger(2, true, centre);
    Frames(1);
    EXPECT_TRUE(top->IsPressed());
    events.QueueFinger(3, true, {330.0f, 570.0f});
    Frames(1);
    EXPECT_FALSE(top->IsPressed()) << "the second finger lets the press go";
    events.QueueFinger(2, false, centre);
    // Finger 4 lands while finger 3 is still down, so the number of fingers never falls to zero
    // and the pinch goes on.
    events.QueueFinger(4, true, centre);
    Frames(1);
    EXPECT_FALSE(top->IsPressed()) << "a finger of the pinch presses nothing while another is down";
    events.QueueFinger(3, false, centre);
    events.QueueFinger(4, false, centre);
    Frames(1);
    EXPECT_EQ(topClicks, 1) << "no finger of the pinch clicked";

    events.QueueFinger(5, true, centre);
    Frames(1);
    // The cancel is queued ahead of the release and both are handled in one frame, so the queue's
    // order has to be kept for the press to be gone by then.
    events.QueueCancel();
    events.QueueFinger(5, false, centre);
    Frames(1);
    EXPECT_EQ(topClicks, 1) << "a cancelled touch does not click on its release";
    events.QueueFinger(6, true, centre);
    // Press and release in the same frame still make a click, so events have to be handled one by
    // one and not merged into a final state.
    events.QueueFinger(6, false, centre);
    Frames(1);
    EXPECT_EQ(topClicks, 2) << "after the gesture the next finger taps again";

    // A pinch whose first lift is lost: once the screen says a finger is alone on it, it taps.
    events.QueueFinger(7, true, centre);
    events.QueueFinger(8, true, centre);
    // Only finger 8 is lifted. Finger 7 stays counted as down, so finger 9 joins a touch that has
    // not ended.
    events.QueueFinger(8, false, centre);
    Frames(1);
    events.QueueFinger(9, true, centre);
    events.QueueFinger(9, false, centre);
    Frames(1);
    EXPECT_EQ(topClicks, 2) << "finger 7 is still down, as far as the events say";
    // Clears the stale finger 7, which makes finger 10 the first of a new touch.
    events.ForgetFingers();
    events.QueueFinger(10, true, centre);
    events.QueueFinger(10, false, centre);
    Frames(1);
    EXPECT_EQ(topClicks, 3);
    EXPECT_EQ(bottomClicks, 0);
}

TEST_F(InputTest, TapsFollowRotationAndScale) {
    Rectangle* rect = top->GetEntity().GetComponent<Rectangle>();
    // A quarter turn about the centre makes the 200 x 100 button cover x 270 to 370 and y 468 to
    // 668. The point (400, 568) is now outside it but still on the bottom button.
    rect->LocalEulerAngles({0.0f, 0.0f, 90.0f});
    Tap({400.0f, 568.0f}, {400.0f, 568.0f});
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, 1) << "outside the turned button, inside the one beneath";
    // 480 is inside the turned button and outside the unturned one beneath, which starts at 518,
    // so only a hit test that follows the rotation finds a target.
    Tap({320.0f, 480.0f}, {320.0f, 480.0f});
    EXPECT_EQ(topClicks, 1);
    // The turn is undone first so that the next tap depends on the scale alone.
    rect->LocalEulerAngles({});
    rect->LocalScale({0.0f, 0.0f, 0.0f});
    Tap();
    EXPECT_EQ(topClicks, 1) << "a button shrunk to nothing covers nothing";
    EXPECT_EQ(bottomClicks, 2);
}

} // namespace
} // namespace mivora::engine
