/*
 * Checks when the review dialog opens on the home screen and what each answer leaves behind. The
 * stored ReviewType links the steps: a test sets it, enters the title again, answers, and reads it
 * back once the dialog has closed. Pages opened are counted from the session's log. The derived
 * fixtures run the same dialog with another page setting, which has to be in place before the app
 * boots.
 */
#include "TitleFixture.h"

#include "masterdata/Constant.h"
#include "support/ScopedEnvironment.h"
#include "title/ReviewWindow.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace mivora::title {
namespace {

using userdata::ReviewTypes;

class TitleReviewTest : public testing::TitleFixture {
protected:
    // Makes the dialog due and visits the home screen again, which opens it.
    void OpenDialog() {
        {
            userdata::Database database;
            database.UUser().ReviewType(ReviewTypes::Show);
        }
        ASSERT_TRUE(ReenterTitle());
        // Full scale after this wait means the opening has finished, so the taps that follow aim
        // at buttons at rest.
        session->Wait(0.25);
        ASSERT_TRUE(DialogOpen());
        ASSERT_EQ(Rect("ReviewWindow").LocalScale().x, 1.0f);
    }

    // Any finds inactive objects too, so a closed dialog gives false here; the window itself must
    // exist in the scene.
    bool DialogOpen() { return Any("ReviewWindow")->ActiveSelf(); }

    // A click of the button as the event system gives it, wherever the shrinking dialog has
    // carried it by now.
    void Click(const std::string& target) {
        auto* button = Any(target)->GetComponent<engine::Button>();
        button->PointerDown();
        button->PointerUp(true);
    }

    // The log grows for the whole session, so a test that opens the dialog several times has to
    // compare with an earlier count.
    int StoreOpened() {
        return session->Log().Count(std::string("OpenURL: ") + masterdata::Constant::StoreUrl);
    }
};

// The first visit only leaves the record at Show; the second finds it so and opens the dialog.
TEST_F(TitleReviewTest, ANewUserIsAskedAtTheSecondVisitOnly) {
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Show);
    ASSERT_TRUE(ReenterTitle());
    EXPECT_TRUE(DialogOpen());
    session->Wait(0.25);
    EXPECT_EQ(Rect("ReviewWindow").LocalScale().x, 1.0f);
    EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Show);
    // While it is open, the screen behind it takes no tap.
    Tap("PlayButton");
    EXPECT_TRUE(Any("PlayButton")->GetComponent<engine::Button>()->Enabled());
}

TEST_F(TitleReviewTest, EachAnswerIsStoredOnceTheDialogHasClosed) {
    struct Case {
        const char* button;
        ReviewTypes stored;
        int storeOpened;
    };
    const Case cases[] = {
        {"LaterButton", ReviewTypes::Later, 0},
        {"NoButton", ReviewTypes::Block, 0},
        {"YesButton", ReviewTypes::Wrote, 1},
    };
    // All cases share one session. OpenDialog puts the record back to Show each time, so no case
    // depends on the answer before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenDialog();
        int opened = StoreOpened();
        std::size_t sounds = engine::Audio::Plays().size();
        Tap(c.button);
        EXPECT_EQ(SoundCount("Sounds/se_click", sounds), 1);
        // At 0.1 s the dialog is still closing, so the record and the page count are untouched; at
        // 0.25 s it is inactive at scale zero and the answer has been acted on.
        session->Wait(0.1);
        EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Show);
        EXPECT_EQ(StoreOpened(), opened);
        session->Wait(0.15);
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(Rect("ReviewWindow").LocalScale().x, 0.0f);
        EXPECT_EQ(StoredUser().ReviewType(), c.stored);
        EXPECT_EQ(StoreOpened() - opened, c.storeOpened);
    }
}

TEST_F(TitleReviewTest, LaterWithAnEvenCountDoesNotAskAgainAtTheNextVisit) {
    OpenDialog();
    // Zero is the even count this case needs, and it stays zero because the test never presses
    // play.
    ASSERT_EQ(StoredUser().ExeCount(), 0);
    Tap("LaterButton");
    session->Wait(0.3);
    ASSERT_TRUE(ReenterTitle());
    session->Wait(0.3);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Later);
}

TEST_F(TitleReviewTest, ASecondAnswerWhileClosingIsActedOnTooAndHasTheLastWord) {
    OpenDialog();
    Tap("YesButton");
    session->Wait(0.05);
    ASSERT_TRUE(DialogOpen());
    Click("YesButton"); // its own throttle: ignored
    Click("NoButton");
    session->Wait(0.4);
    EXPECT_FALSE(DialogOpen());
    // The first Yes opens the page once, and a second opening would mean the repeated Yes got
    // through. No came later, so Block is stored instead of Wrote.
    EXPECT_EQ(StoreOpened(), 1);
    EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Block);
}

// The review page as the settings name it: the environment is set before the app boots.
class ReviewPageTest : public TitleReviewTest {
protected:
    explicit ReviewPageTest(std::optional<std::string> page) : setting("MIVORA_REVIEW_URL", page) {}
    // GoogleTest constructs the fixture before it calls SetUp, where the app boots, and TearDown
    // ends the session before this member is destroyed.
    testing::ScopedEnvironment setting;
};

class NoReviewPageTest : public ReviewPageTest {
protected:
    NoReviewPageTest() : ReviewPageTest(std::string()) {}
};

class WebReviewPageTest : public ReviewPageTest {
protected:
    WebReviewPageTest() : ReviewPageTest(std::string("https://apps.example/mivora/reviews")) {}
};

TEST_F(NoReviewPageTest, WithoutAPageToReviewOnTheDialogNeverOpensAndTheRecordWaits) {
    for (ReviewTypes stored : {ReviewTypes::None, ReviewTypes::Show}) {
        {
            userdata::Database database;
            database.UUser().ReviewType(stored);
        }
        // One visit would prove too little, as a new user is asked only at the second. A record of
        // None must also still be None afterwards, not moved on to Show.
        for (int visit = 0; visit < 2; ++visit) {
            ASSERT_TRUE(ReenterTitle());
            session->Wait(0.25);
            EXPECT_FALSE(DialogOpen());
        }
        EXPECT_EQ(StoredUser().ReviewType(), stored) << "asked as before once a page is known";
    }
}

TEST_F(WebReviewPageTest, YesOpensThePageTheSettingsName) {
    OpenDialog();
    Tap("YesButton");
    session->Wait(0.3);
    EXPECT_EQ(session->Log().Count("OpenURL: https://apps.example/mivora/reviews"), 1);
    // The page from the environment takes the place of the built-in one, which must not open as
    // well.
    EXPECT_EQ(StoreOpened(), 0);
    EXPECT_EQ(StoredUser().ReviewType(), ReviewTypes::Wrote);
}

} // namespace
} // namespace mivora::title
