/*
 * Checks that CameraTrim narrows the camera's viewport and CanvasScaleAdjuster picks the scaler's
 * axis, when the scene is created and after each later Screen::SetSize. A test sets the screen
 * size, registers a builder that adds the components and passes their pointers out through
 * captured locals, then loads the scene and reads the results. Those pointers stay null until the
 * load has run the builder, so nothing may be read through them before LoadFirstScene.
 */
#include "engine/EngineFixture.h"

#include "engine/Entity.h"
#include "engine/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/CameraTrim.h"
#include "framework/CanvasScaleAdjuster.h"

namespace mivora::framework {
namespace {

using engine::Camera;
using engine::CanvasScaler;

class ScreenFitTest : public engine::EngineFixture {
protected:
    void TearDown() override {
        // The size is set without going through the engine object, so it is put back by hand;
        // otherwise the last size of a test, such as 1000 x 1000, could still be in force for the
        // next one.
        engine::Screen::SetSize(640, 1136);
        EngineFixture::TearDown();
    }
};

struct FitCase {
    int width;
    int height;
    // In fractions of the screen. The limit's aspect is 1136 / 640 = 1.775. At 2560 x 1080 the
    // fitted width is 1080 * 1.775 = 1917 pixels, so width = 1917 / 2560 = 0.7488281 and x is half
    // the rest, 0.1255859. At 1080 x 1920 the height is cut instead: 1080 / 1.775 = 608.45, and
    // 608.45 / 1920 = 0.3169014.
    Rect viewport;
    // 1 once the screen is wider than 1.775, otherwise 0: 1920 x 1080 is 1.778 and just crosses
    // over, while 1136 x 640 sits exactly on the limit and stays at 0.
    float match;
};

// The layout's values on construction: (1136, 640) for every limit and the reference.
const std::vector<FitCase> fitCases = {
    {1136, 640, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f},
    {2560, 1080, {0.1255859f, 0.0f, 0.7488281f, 1.0f}, 1.0f},
    {1920, 1080, {0.0007813f, 0.0f, 0.9984375f, 1.0f}, 1.0f},
    {1080, 1920, {0.0f, 0.3415493f, 1.0f, 0.3169014f}, 0.0f},
};

void ExpectFit(const FitCase& c, const Camera& camera, const CanvasScaler& scaler) {
    Rect v = camera.ViewportRect();
    // The expected fractions are written with seven decimals, so the tolerance only has to absorb
    // that rounding.
    EXPECT_NEAR(v.x, c.viewport.x, 1e-7);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-7);
    EXPECT_NEAR(v.width, c.viewport.width, 1e-7);
    EXPECT_NEAR(v.height, c.viewport.height, 1e-7);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match);
    EXPECT_EQ(scaler.ReferenceResolution(), Vector2(640.0f, 1136.0f)) << "the reference stays as it was";
}

TEST_F(ScreenFitTest, TrimsTheViewportAndPicksTheScalerAxisWhenCreatedAndOnEveryNewShape) {
    for (const FitCase& created : fitCases) {
        engine::Screen::SetSize(created.width, created.height);
        // The four widths differ, so each pass registers its builder under a name of its own.
        std::string name = "Fit" + std::to_string(created.width);
        Camera* camera = nullptr;
        CanvasScaler* scaler = nullptr;
        engine->Scenes().RegisterBuilder(name, [&](engine::Scene scene) {
            engine::Entity* cameraObject = scene.CreateRoot("Main Camera");
            camera = cameraObject->AddComponent<Camera>();
            cameraObject->AddComponent<CameraTrim>();
            engine::Entity* canvasObject = scene.CreateRoot("Canvas");
            scaler = canvasObject->AddComponent<CanvasScaler>();
            // Starts at a value no case expects, so a 0 or 1 read later must have been set by the
            // adjuster.
            scaler->MatchWidthOrHeight(0.5f);
            canvasObject->AddComponent<CanvasScaleAdjuster>();
        });
        engine->Scenes().LoadFirstScene(name);
        {
            SCOPED_TRACE("created at " + std::to_string(created.width) + " x " +
                         std::to_string(created.height));
            ExpectFit(created, *camera, *scaler);
        }
        // A resized window or a rotated phone: each new shape gets exactly what a start at
        // that shape gets, at once, without waiting for a frame.
        for (const FitCase& resized : fitCases) {
            SCOPED_TRACE("created at " + std::to_string(created.width) + ", resized to " +
                         std::to_string(resized.width) + " x " + std::to_string(resized.height));
            engine::Screen::SetSize(resized.width, resized.height);
            ExpectFit(resized, *camera, *scaler);
        }
    }
}

TEST_F(ScreenFitTest, ADestroyedFitterNoLongerFollowsTheScreen) {
    engine::Screen::SetSize(1136, 640);
    Camera* camera = nullptr;
    CameraTrim* trim = nullptr;
    engine->Scenes().RegisterBuilder("Gone", [&](engine::Scene scene) {
        engine::Entity* cameraObject = scene.CreateRoot("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        trim = cameraObject->AddComponent<CameraTrim>();
    });
    engine->Scenes().LoadFirstScene("Gone");
    engine->Destroy(trim);
    // A frame runs between the Destroy and the resize, so the check is about the state after that
    // frame, not about the moment of the call.
    Frames(1);
    engine::Screen::SetSize(2560, 1080);
    // The fit at 1136 x 640 is the full screen. A trim that still followed the resize would give x
    // = 0.1255859 and width = 0.7488281.
    EXPECT_EQ(camera->ViewportRect(), Rect(0.0f, 0.0f, 1.0f, 1.0f)) << "the camera keeps its last fit";
}

TEST_F(ScreenFitTest, LimitsSetByTheLayoutApplyAndTheWideTestComesFirst) {
    engine::Screen::SetSize(1000, 1000);
    Camera* camera = nullptr;
    engine->Scenes().RegisterBuilder("Crossed", [&](engine::Scene scene) {
        engine::Entity* cameraObject = scene.CreateRoot("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        auto* trim = cameraObject->AddComponent<CameraTrim>();
        // Crossed limits: the square screen is both wider than "wide" and narrower than "tall".
        trim->limitAspectRatioWide = {1.0f, 2.0f};
        // Both limits are set after AddComponent has returned, so the test also needs the fit to
        // be worked out from the values the builder leaves behind.
        trim->limitAspectRatioTall = {2.0f, 1.0f};
    });
    engine->Scenes().LoadFirstScene("Crossed");
    // The screen's aspect is 1 and the wide limit is 1 / 2 = 0.5, so width = 0.5 / 1 and x = (1 -
    // 0.5) / 2 = 0.25. Had the tall limit of 2 been tested first, the height would be halved
    // instead, giving (0, 0.25, 1, 0.5).
    EXPECT_EQ(camera->ViewportRect(), Rect(0.25f, 0.0f, 0.5f, 1.0f));
}

} // namespace
} // namespace mivora::framework
