/*
 * Checks the geometry of Rectangle and the scale of CanvasScaler by numbers, without drawing. A
 * rectangle's place follows from its anchors, pivot, position and size together with its parent's,
 * so the tests set these and compare the resulting canvas corners. Canvas coordinates have y up,
 * and corner 0 is the unrotated rectangle's bottom left and corner 2 its top right. The panel from
 * the fixture is the parent in most cases and also the subject of the rotation and scaling checks.
 */
#include "engine/EngineFixture.h"

#include "engine/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Rectangle.h"

namespace mivora::engine {
namespace {

// A 640 x 1136 canvas (the screen without a backend) holding a 400 x 200 panel at its centre.
class RectangleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Entity* canvasObject = engine->CreateEntity("Canvas");
        canvasObject->AddComponent<Canvas>();
        panel = canvasObject->CreateChild("Panel")->AddComponent<Rectangle>();
        panel->SizeDelta({400.0f, 200.0f});
    }
    Rectangle* Child(Rectangle* parent) {
        return parent->GetEntity().CreateChild("Child")->AddComponent<Rectangle>();
    }

    Rectangle* panel = nullptr;
};

// The tolerance absorbs the rounding of rotations, where sine and cosine do not give exact whole
// numbers.
void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(RectangleTest, AnchorsPivotPositionAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 bottomLeft, topRight;
    };
    // The panel spans x 120..520, y 468..668 on the canvas.
    std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {270, 543}, {370, 593}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {280, 523}, {380, 573}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {120, 618}, {220, 668}},
        {"pivot at the right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0.5f},
         {0, 0},
         {100, 50},
         {220, 543},
         {320, 593}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {120, 468}, {520, 668}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {140, 478}, {500, 658}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {120, 478}, {520, 508}},
    };
    // For "moved", the anchors meet at the panel's centre (320, 568), the position shifts the
    // pivot to (330, 548), and half the size leads to the corner (280, 523). For the stretched
    // margin, the anchors span 400 x 200 and the size delta takes off 40 and 20, leaving 360 x
    // 180.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rectangle* r = Child(panel);
        r->AnchorMin(c.anchorMin);
        r->AnchorMax(c.anchorMax);
        r->Pivot(c.pivot);
        r->AnchoredPosition(c.position);
        r->SizeDelta(c.sizeDelta);
        auto corners = r->CanvasCorners();
        ExpectPoint(corners[0], c.bottomLeft);
        ExpectPoint(corners[2], c.topRight);
        EXPECT_TRUE(r->ContainsCanvasPoint(r->CanvasCenter()));
    }
}

TEST_F(RectangleTest, RotationAndScaleTurnAboutThePivotAndPassToChildren) {
    panel->LocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto corners = panel->CanvasCorners();
    // A quarter turn maps an offset (x, y) from the pivot to (-y, x). The bottom left offset
    // (-200, -100) becomes (100, -200), which is (420, 368) on the canvas.
    ExpectPoint(corners[0], {420.0f, 368.0f});
    ExpectPoint(corners[2], {220.0f, 768.0f});
    Rectangle* child = Child(panel);
    // Place uses {1, 0.5} for the pivot as well as the anchors, so the child lies inside the edge,
    // its centre 190 from the panel's centre.
    child->Place({1.0f, 0.5f}, {20.0f, 20.0f});
    // The child sits at the panel's right edge, which now points up.
    ExpectPoint(child->CanvasCenter(), {320.0f, 758.0f});
    // Setting the total angle works out the local one: 30 minus the parent's 90 is -60.
    child->EulerAngles({0.0f, 0.0f, 30.0f});
    EXPECT_FLOAT_EQ(child->LocalEulerAngles().z, -60.0f);
    EXPECT_FLOAT_EQ(child->EulerAngles().z, 30.0f);
    panel->LocalEulerAngles({});
    // Half the width becomes 200 * 2 = 400 and half the height 100 * 0.5 = 50, both measured from
    // the pivot at the centre.
    panel->LocalScale({2.0f, 0.5f, 1.0f});
    corners = panel->CanvasCorners();
    ExpectPoint(corners[0], {-80.0f, 518.0f});
    ExpectPoint(corners[2], {720.0f, 618.0f});
    // This point is 72 above the centre: inside the unscaled panel, outside the scaled one.
    EXPECT_FALSE(panel->ContainsCanvasPoint({320.0f, 640.0f}));
    // Scale 0 leaves no area, so even the centre does not count as inside.
    panel->LocalScale({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(panel->ContainsCanvasPoint({320.0f, 568.0f}));
}

TEST_F(RectangleTest, SizeFollowsTheAnchorsAndCanBeSetDirectly) {
    Rectangle* r = Child(panel);
    r->AnchorMin({0.0f, 0.0f});
    r->AnchorMax({0.5f, 1.0f});
    // The anchors span half of 400 and all of 200, so the size is 200 + 10 by 200 - 20.
    r->SizeDelta({10.0f, -20.0f});
    EXPECT_EQ(r->Size(), Vector2(210.0f, 180.0f));
    // A direct size is stored as the difference from the anchor span, 100 - 200 on both axes. When
    // the panel grows to 600, the width follows: 300 - 100 = 200.
    r->Size({100.0f, 100.0f});
    EXPECT_EQ(r->SizeDelta(), Vector2(-100.0f, -100.0f));
    panel->SizeDelta({600.0f, 200.0f});
    EXPECT_EQ(r->Size(), Vector2(200.0f, 100.0f));
}

TEST_F(RectangleTest, TheScalerBlendsWidthAndHeightOnALogScale) {
    CanvasScaler scaler;
    // By default only the width counts: 320 / 640 = 0.5.
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({320.0f, 1136.0f}), 0.5f);
    scaler.MatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({320.0f, 1136.0f}), 1.0f);
    scaler.MatchWidthOrHeight(0.5f);
    // Half the width and double the height cancel out on a log scale, where a plain average would
    // give 1.25. In the next check the ratios 2 and 1 give the square root of 2.
    EXPECT_NEAR(scaler.ScaleFactorFor({320.0f, 2272.0f}), 1.0f, 1e-6f);
    EXPECT_NEAR(scaler.ScaleFactorFor({1280.0f, 1136.0f}), std::sqrt(2.0f), 1e-6f);
}

} // namespace
} // namespace mivora::engine
