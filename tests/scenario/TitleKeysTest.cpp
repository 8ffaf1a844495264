/*
 * Drives the app by keys instead of taps and checks which button each key reaches. Press queues a
 * key with the host and runs one frame, after which the tests read the effects. One test swaps the
 * title for a scene whose twelve buttons write their index into a list; the other stays on the
 * home screen and judges by sounds, the window's state and the stored ExeCount.
 */
#include "TitleFixture.h"

#include "scenes/UiBuilder.h"

#include <gtest/gtest.h>

namespace mivora::app {
namespace {

using Keys = engine::EventSystem::Keys;

class TitleKeysTest : public testing::TitleFixture {
protected:
    void Press(Keys key) {
        session->App().GetHost().Events().QueueKey(key);
        session->Frames(1);
    }

    // A screen with a twelve-button control that records which answer each click reached.
    void OpenTwelveButtons() {
        // The builder has to be registered before Next asks for the scene by name. The callbacks
        // may keep this, since TearDown ends the session before the fixture goes.
        session->Engine().Scenes().RegisterBuilder("Keys", [this](engine::Scene scene) {
            engine::Entity* canvas = scenes::UiBuilder::Canvas(scene, "KeysCanvas", 0);
            engine::Entity* control = scenes::UiBuilder::Fill(canvas, "AnswerTwelve");
            for (int i = 0; i < 12; ++i) {
                // Four columns and three rows, 140 apart: index 9 is column 1, row 2, so it lies
                // at (-70, -80).
                Vector2 position{-210.0f + 140.0f * static_cast<float>(i % 4),
                                 200.0f - 140.0f * static_cast<float>(i / 4)};
                engine::Entity* entity = scenes::UiBuilder::Node(control, "Answer" + std::to_string(i),
                                                                 {0.5f, 0.5f}, {120.0f, 120.0f}, position);
                scenes::UiBuilder::AddButton(entity, "Images/Common/answer_frame", std::to_string(i + 1))
                    ->OnClick()
                    .Connect([this, i] { clicked.push_back(i); });
            }
            scene.CreateRoot("KeysScene")->AddComponent<framework::SceneBase>();
        });
        framework::SceneChanger::Instance()->Next("Keys", std::make_shared<framework::ImmediateTransition>(),
                                                  false);
        ASSERT_TRUE(session->RunUntil([&] { return Active("AnswerTwelve/Answer11") != nullptr; }, 5.0));
        session->Frames(2);
    }

    std::vector<int> clicked;
};

TEST_F(TitleKeysTest, NumberRowPressesTheAnswerButtonsInOrder) {
    OpenTwelveButtons();
    // After 9 the row goes on with 0, minus and caret for indexes 9, 10 and 11; 4 comes last to
    // show that the key decides, not the number of presses.
    for (Keys key : {Keys::Digit1, Keys::Digit9, Keys::Digit0, Keys::Minus, Keys::Caret, Keys::Digit4}) {
        Press(key);
    }
    EXPECT_EQ(clicked, (std::vector<int>{0, 8, 9, 10, 11, 3}));
    // Space finds no primary button here.
    Press(Keys::Space);
    EXPECT_EQ(clicked.size(), 6u);
}

TEST_F(TitleKeysTest, SpaceAndEnterPressTheButtonOnTopWithItsSoundAndRules) {
    // The play guide's window lies over play: the key closes the window, never starts a diagnosis.
    Tap("HelpButton");
    session->Wait(1.0);
    Tap("PlayguideButton");
    session->Wait(0.3);
    Press(Keys::Enter);
    session->Wait(0.3);
    EXPECT_FALSE(Any("MessageWindow")->ActiveSelf());
    EXPECT_EQ(StoredUser().ExeCount(), 0);

    std::size_t before = engine::Audio::Plays().size();
    // The second press comes a frame after the first and must count for nothing: one start sound,
    // and ExeCount at 1 rather than 2.
    Press(Keys::Space);
    Press(Keys::Space);
    EXPECT_EQ(SoundCount("Sounds/se_click_start", before), 1);
    EXPECT_EQ(StoredUser().ExeCount(), 1);
    // No answer control on the home screen: the number keys press nothing.
    Press(Keys::Digit1);
    EXPECT_EQ(engine::Audio::Plays().size(), before + 1);
}

} // namespace
} // namespace mivora::app
