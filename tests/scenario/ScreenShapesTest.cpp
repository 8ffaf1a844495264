#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Screen.h"
#include "engine/sdl/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rectangle.h"
#include "framework/SceneChanger.h"
#include "platform/ads/HouseAdNetwork.h"
#include "scenes/ObjectNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace mivora::app {
namespace {

using Names = scenes::ObjectNames;

struct Shape {
    int width;
    int height;
};

// Phones upright, a tablet, and windows from small to a whole desktop, landscape included.
const std::vector<Shape> shapes = {{450, 800},  {390, 844}, {360, 640},  {412, 915},
                                   {768, 1024}, {800, 450}, {1136, 640}, {1920, 1080}};

// When the window takes its shape: at the start, or resized from 450 x 800 on the way.
enum class Moments { Start, Title, MidQuestion, MidReveal };

const char* MomentName(Moments moment) {
    switch (moment) {
    case Moments::Start:
        return "FromTheStart";
    case Moments::Title:
        return "ResizedOnTheTitle";
    case Moments::MidQuestion:
        return "ResizedMidQuestion";
    case Moments::MidReveal:
        return "ResizedMidReveal";
    }
    return "";
}

Rect ScreenRect(const engine::Rectangle& rect) {
    engine::Canvas* canvas = rect.RootCanvas();
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (Vector2 corner : rect.CanvasCorners()) {
        Vector2 p = canvas->CanvasToScreen(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A whole diagnosis by real pointer presses, at one shape of the screen. Every press must land
// on the button it aims at, and so must a tap anywhere else on that button: nothing may cover
// part of it, cut it off, or sit under the banner.
class ScreenShapesTest : public ::testing::TestWithParam<std::tuple<Shape, Moments>> {
protected:
    void SetUp() override {
        auto [shape, moment] = GetParam();
        target = shape;
        Options options;
        options.windowSizeGiven = true;
        options.windowWidth = moment == Moments::Start ? shape.width : 450;
        options.windowHeight = moment == Moments::Start ? shape.height : 800;
        session = std::make_unique<HeadlessSession>(options);
        ASSERT_TRUE(session->Booted());
    }

    void TearDown() override {
        session.reset();
        engine::Screen::SetSize(640, 1136);
    }

    engine::Engine& Engine() { return session->Engine(); }

    void ResizeNow() {
        std::string error;
        ASSERT_TRUE(session->App().GetHost().Resize(target.width, target.height, &error)) << error;
        ASSERT_EQ(engine::Screen::Width(), target.width);
        ASSERT_EQ(engine::Screen::Height(), target.height);
    }

    engine::Button* ReadyButton(const std::string& path) {
        engine::Entity* entity = Engine().Find(path);
        engine::Button* button = entity ? entity->GetComponent<engine::Button>() : nullptr;
        auto* changer = framework::SceneChanger::Instance();
        bool moving = changer && changer->IsTransitioning();
        return button && button->IsInteractable() && !moving ? button : nullptr;
    }

    // Until the button can be pressed, then a moment more for whatever slides in with it.
    engine::Button* WaitForButton(const std::string& path, double limitSeconds = 20.0) {
        engine::Button* button = nullptr;
        bool found = session->RunUntil([&] { return (button = ReadyButton(path)) != nullptr; }, limitSeconds);
        EXPECT_TRUE(found) << path << " never became ready";
        if (!found) {
            return nullptr;
        }
        session->Wait(1.2);
        return ReadyButton(path);
    }

    // Nine points across the button (its middle and towards its edges) all reach it, all lie
    // in the picture the camera shows, and the banner covers none of the button.
    void ExpectWhollyReachable(engine::Button& button) {
        auto* rect = button.GetEntity().GetComponent<engine::Rectangle>();
        ASSERT_NE(rect, nullptr);
        Rect area = ScreenRect(*rect);
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        Rect view = camera->PixelRect();
        for (float fx : {0.2f, 0.5f, 0.8f}) {
            for (float fy : {0.2f, 0.5f, 0.8f}) {
                Vector2 point{area.x + area.width * fx, area.y + area.height * fy};
                EXPECT_TRUE(point.x >= view.x && point.x < view.x + view.width && point.y >= view.y &&
                            point.y < view.y + view.height)
                    << button.GetEntity().Path() << " is cut off at (" << point.x << ", " << point.y << ")";
                engine::Graphic* top = engine::EventSystem::RaycastTop(point);
                engine::Button* taker = engine::EventSystem::HandlerOf(top);
                EXPECT_EQ(taker, &button)
                    << "a tap at (" << point.x << ", " << point.y << ") on " << button.GetEntity().Path()
                    << " lands on " << (top ? top->GetEntity().Path() : std::string("nothing"));
            }
        }
        if (engine::Entity* banner = Engine().Find(platform::ads::HouseAdNetwork::BannerName)) {
            Rect strip = ScreenRect(*banner->GetComponent<engine::Rectangle>());
            EXPECT_FALSE(Overlap(strip, area)) << "the banner covers " << button.GetEntity().Path();
        }
    }

    // A finger's press and release at the button's centre; the press must be taken by it.
    void Tap(const std::string& path) {
        SCOPED_TRACE("tapping " + path);
        engine::Button* button = WaitForButton(path);
        ASSERT_NE(button, nullptr) << path;
        ExpectWhollyReachable(*button);
        const std::string buttonPath = button->GetEntity().Path();
        std::string why;
        app::Finger finger(*session);
        ASSERT_TRUE(finger.Tap(button->GetEntity(), why)) << why;
        EXPECT_EQ(finger.LastTouch().taker, buttonPath)
            << "the press on " << path << " was taken by " << finger.LastTouch().pressed;
    }

    // Which answer control is up: the last answer of each, so the twelfth month and the fourth
    // blood type are chosen.
    std::string NextAnswer() {
        for (const std::string& answer :
             {Names::Answer(Names::AnswerTwo, 1), Names::Answer(Names::AnswerTwelve, 11),
              Names::Answer(Names::AnswerFour, 3)}) {
            if (ReadyButton(answer)) {
                return answer;
            }
        }
        return "";
    }

    bool InQuestion() { return Engine().Scenes().GetActiveScene().Name() == "Question"; }

    std::unique_ptr<HeadlessSession> session;
    Shape target{};
};

TEST_P(ScreenShapesTest, AWholeDiagnosisIsPlayedByTapsThatLandWhereTheyAim) {
    Moments moment = std::get<1>(GetParam());
    ASSERT_TRUE(WaitForButton(Names::PlayButton));
    if (moment == Moments::Title) {
        ResizeNow();
    }
    Tap(Names::PlayButton);
    ASSERT_TRUE(session->RunUntil([&] { return InQuestion(); }, 10.0));

    int answered = 0;
    while (!HasFatalFailure() && !HasFailure()) {
        std::string answer;
        session->RunUntil(
            [&] { return !(answer = NextAnswer()).empty() || Engine().Find(Names::Paths::MessageClose); },
            20.0);
        if (answer.empty()) {
            break;
        }
        Tap(answer);
        if (++answered == 1 && moment == Moments::MidQuestion) {
            ResizeNow();
        }
        // The bar, the question and the answers of the one just given go; the next come.
        session->RunUntil([&] { return !ReadyButton(answer) || NextAnswer().empty(); }, 5.0);
    }
    EXPECT_EQ(answered, 23)
        << "three profile questions, twelve of the axis and group stages, eight animal ones";

    Tap(Names::Paths::MessageClose);
    Tap(platform::ads::HouseAdNetwork::CloseButtonName);
    Tap(Names::TapMessage);
    if (moment == Moments::MidReveal) {
        session->Wait(1.0);
        ResizeNow();
    }
    Tap(Names::TouchArea);
    Tap(Names::Paths::DetailHome);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Shape, Moments>>& info) {
    auto [shape, moment] = info.param;
    return std::to_string(shape.width) + "x" + std::to_string(shape.height) + "_" + MomentName(moment);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenShapesTest,
                         ::testing::Combine(::testing::ValuesIn(shapes),
                                            ::testing::Values(Moments::Start, Moments::Title,
                                                              Moments::MidQuestion, Moments::MidReveal)),
                         CaseName);

} // namespace
} // namespace mivora::app
