#include "TitleFixture.h"

#include "engine/ui/EventSystem.h"
#include "masterdata/Constant.h"

#include <gtest/gtest.h>

namespace mivora::app {
namespace {

using Keys = engine::EventSystem::Keys;
using userdata::ReviewTypes;

// The whole app with its real questions and house ads, played by someone who never touches the
// pointer: the test looks at what is on screen and presses the key the key table gives for it.
class KeyboardOnlyTest : public testing::TitleFixture {
protected:
    bool StandInQuestion() override { return false; }

    bool Reachable(const std::string& target) {
        for (engine::Entity* entity : session->Engine().FindAll(target, false)) {
            auto* button = entity->GetComponent<engine::Button>();
            if (button && engine::EventSystem::IsReachable(*button)) {
                return true;
            }
        }
        return false;
    }

    void Press(Keys key) {
        session->App().GetHost().Events().QueueKey(key);
        session->Frames(1);
    }

    // What the user sees on top, and the key they press for it; the first match wins.
    struct Habit {
        const char* sees;
        Keys key;
    };
    static constexpr Habit Habits[] = {
        {"AdCloseButton", Keys::Escape},
        {"ReviewWindow/LaterButton", Keys::Digit2},
        {"MessageWindow/CloseButton", Keys::Enter},
        {"ResultDetail/HomeButton", Keys::Escape},
        {"TapMessage", Keys::Enter},
        {"TouchArea", Keys::Space},
        {"AnswerTwo/Answer1", Keys::Digit2},
        {"AnswerFour/Answer3", Keys::Digit4},
        {"AnswerTwelve/Answer10", Keys::Minus},
    };

    // One key for whatever is on top; false when nothing known is there.
    bool PressWhatTheScreenAsks() {
        for (const Habit& habit : Habits) {
            if (Reachable(habit.sees)) {
                Press(habit.key);
                return true;
            }
        }
        return false;
    }
};

TEST_F(KeyboardOnlyTest, AWholeRoundAndTheReviewPromptAreFinishedByKeysAlone) {
    int touches = 0;
    auto press =
        session->App().GetHost().Events().onPress.Connect([&](Vector2, engine::Entity*) { ++touches; });
    Press(Keys::Enter);
    ASSERT_EQ(StoredUser().ExeCount(), 1) << "Enter starts a diagnosis";
    int keys = 0;
    // Done when the round is over and the prompt on the home screen has been answered.
    bool done = session->RunUntil(
        [&] {
            if (StoredUser().ReviewType() == ReviewTypes::Later) {
                return true;
            }
            keys += PressWhatTheScreenAsks() ? 1 : 0;
            return false;
        },
        240.0);
    session->App().GetHost().Events().onPress.Disconnect(press);
    ASSERT_TRUE(done) << "stuck on " << session->Engine().Scenes().GetActiveScene().Name() << " after "
                      << keys << " keys";
    EXPECT_TRUE(session->Log().Contains("ColorType: "));
    EXPECT_TRUE(session->Log().Contains("House ad closed: Interstitial"));
    EXPECT_EQ(session->Engine().Scenes().GetActiveScene().Name(), "Title");
    EXPECT_EQ(touches, 0) << "keys only";
    EXPECT_EQ(StoredUser().ExeCount(), 1);
}

// Each button of the prompt has its number, the main one Enter, and Escape postpones.
TEST_F(KeyboardOnlyTest, ThePromptsButtonsHaveTheirKeys) {
    struct Case {
        Keys key;
        ReviewTypes stored;
        int storeOpened;
    };
    const Case cases[] = {
        {Keys::Digit1, ReviewTypes::Wrote, 1}, {Keys::Digit2, ReviewTypes::Later, 0},
        {Keys::Digit3, ReviewTypes::Block, 0}, {Keys::Enter, ReviewTypes::Wrote, 1},
        {Keys::Escape, ReviewTypes::Later, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        userdata::Database().UUser().ReviewType(ReviewTypes::Show);
        ASSERT_TRUE(ReenterTitle());
        int opened = session->Log().Count(std::string("OpenURL: ") + masterdata::Constant::StoreUrl);
        // Pressed while the prompt still grows: nothing is answered yet.
        Press(c.key);
        EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Show);
        session->Wait(0.25);
        Press(c.key);
        session->Wait(0.3);
        EXPECT_EQ(StoredUser().ReviewType(), c.stored);
        EXPECT_EQ(session->Log().Count(std::string("OpenURL: ") + masterdata::Constant::StoreUrl) - opened,
                  c.storeOpened);
        session->Wait(1.0);
    }
}

// The help row: its number keys once it is out, Escape puts it away again.
TEST_F(KeyboardOnlyTest, TheHelpRowOpensAndClosesByKeysAndItsLinksHaveNumbers) {
    Press(Keys::Digit1);
    EXPECT_FALSE(session->Log().Contains("OpenURL: "));
    Press(Keys::Digit5);
    session->Wait(0.3);
    EXPECT_FALSE(Title().IsShowHelp());
    Press(Keys::Digit3);
    EXPECT_EQ(session->Log().Count(std::string("OpenURL: ") + masterdata::Constant::PolicyUrl), 1);
    Press(Keys::Digit1);
    EXPECT_EQ(session->Log().Count(std::string("OpenURL: ") + masterdata::Constant::BlogUrl), 1);
    session->Wait(1.0);
    Press(Keys::Escape);
    session->Wait(0.3);
    EXPECT_TRUE(Title().IsShowHelp());
    // Away, the links take no key, and Escape has nothing left to close.
    Press(Keys::Digit3);
    EXPECT_EQ(session->Log().Count(std::string("OpenURL: ") + masterdata::Constant::PolicyUrl), 1);
    session->Wait(1.0);
    Press(Keys::Escape);
    session->Wait(0.3);
    EXPECT_TRUE(Title().IsShowHelp());
}

} // namespace
} // namespace mivora::app
