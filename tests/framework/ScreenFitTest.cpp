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
        engine::Screen::SetSize(640, 1136);
        EngineFixture::TearDown();
    }
};

TEST_F(ScreenFitTest, TrimsTheViewportAndPicksTheScalerAxisOnceWhenCreated) {
    struct Case {
        int width;
        int height;
        Rect viewport;
        float match;
    };
    // The layout's values on construction: (1136, 640) for every limit and the reference.
    std::vector<Case> cases = {
        {1136, 640, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f},
        {2560, 1080, {0.1255859f, 0.0f, 0.7488281f, 1.0f}, 1.0f},
        {1920, 1080, {0.0007813f, 0.0f, 0.9984375f, 1.0f}, 1.0f},
        {1080, 1920, {0.0f, 0.3415493f, 1.0f, 0.3169014f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        std::string name = "Fit" + std::to_string(c.width);
        Camera* camera = nullptr;
        CanvasScaler* scaler = nullptr;
        engine->Scenes().RegisterBuilder(name, [&](engine::Scene scene) {
            engine::Entity* cameraObject = scene.CreateRoot("Main Camera");
            camera = cameraObject->AddComponent<Camera>();
            cameraObject->AddComponent<CameraTrim>();
            engine::Entity* canvasObject = scene.CreateRoot("Canvas");
            scaler = canvasObject->AddComponent<CanvasScaler>();
            scaler->MatchWidthOrHeight(0.5f);
            canvasObject->AddComponent<CanvasScaleAdjuster>();
        });
        engine->Scenes().LoadFirstScene(name);
        Rect v = camera->ViewportRect();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-7);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-7);
        EXPECT_NEAR(v.width, c.viewport.width, 1e-7);
        EXPECT_NEAR(v.height, c.viewport.height, 1e-7);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match);
        EXPECT_EQ(scaler->ReferenceResolution(), Vector2(640.0f, 1136.0f)) << "the reference stays as it was";

        // Later changes of the screen are not followed.
        engine::Screen::SetSize(100, 1000);
        Frames(1);
        EXPECT_EQ(camera->ViewportRect(), v);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match);
    }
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
        trim->limitAspectRatioTall = {2.0f, 1.0f};
    });
    engine->Scenes().LoadFirstScene("Crossed");
    EXPECT_EQ(camera->ViewportRect(), Rect(0.25f, 0.0f, 0.5f, 1.0f));
}

} // namespace
} // namespace mivora::framework
