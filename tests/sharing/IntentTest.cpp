/*
 * Checks the wrapper around the Android intent: how actions turn into strings, how text, data and
 * class name are set, and how the intent is started and disposed. The tests set values through the
 * wrapper, then look at the wrapped object or at what the recording activity received. Disposing
 * ends the use of a wrapper, but an intent already started stays readable in the recorder.
 */
#include "platform/android/AndroidFixture.h"

#include "platform/android/JavaException.h"
#include "sharing/Activity.h"
#include "sharing/Intent.h"

namespace mivora::sharing {
namespace {

namespace android = platform::android;
using Action = Intent::Action;

TEST(ActionParserTest, SendIsSendAndEverythingElseViews) {
    // The values 2 and -1 are outside the enum and must fall back to VIEW instead of failing.
    const std::pair<Action, const char*> cases[] = {
        {Action::View, "android.intent.action.VIEW"},
        {Action::Send, "android.intent.action.SEND"},
        {static_cast<Action>(2), "android.intent.action.VIEW"},
        {static_cast<Action>(-1), "android.intent.action.VIEW"},
    };
    for (const auto& [action, text] : cases) {
        EXPECT_EQ(Intent::ActionParser::Parse(action), text) << static_cast<int>(action);
    }
    // The numbers are fixed too, since callers may cast to and from int as the cases above do.
    EXPECT_EQ(static_cast<int>(Action::View), 0);
    EXPECT_EQ(static_cast<int>(Action::Send), 1);
}

using IntentTest = testing::AndroidFixture;

TEST_F(IntentTest, PutExtraTextReplacesAnEarlierTypeAndAnEarlierText) {
    Intent intent;
    intent.SetAction(Action::Send);
    // Set past the wrapper, so that there is an earlier type for PutExtraText to replace.
    intent.AndroidObject()->SetType("image/png");
    intent.PutExtraText("first");
    intent.PutExtraText("second");
    const android::Intent& object = *intent.AndroidObject();
    EXPECT_EQ(object.Action(), "android.intent.action.SEND");
    EXPECT_EQ(object.Type(), "text/*");
    // Both texts use the same key, so the second overwrites the first and one extra remains.
    ASSERT_EQ(object.Extras().size(), 1u);
    EXPECT_EQ(object.GetStringExtra(android::Intent::EXTRA_TEXT), "second");
}

TEST_F(IntentTest, TheUsualOrderStartsTheIntentOnTheCurrentActivity) {
    Activity activity;
    Intent intent;
    Uri uri("");
    // Parse replaces the empty address from the constructor and escapes the space, which gives
    // a%20b in the started intent.
    uri.Parse("a b");
    intent.SetAction(Action::View);
    intent.SetData(uri);
    // The package comes first, then the class with its full name.
    intent.SetClassName({"com.example.app", "com.example.app.Main"});
    activity.StartActivity(intent);
    activity.Dispose();
    intent.Dispose();
    uri.Dispose();

    // Read after all three were disposed: starting must not leave the recorded intent dependent on
    // the wrappers.
    ASSERT_EQ(recorder->Started().size(), 1u);
    const android::Intent& started = recorder->Started()[0];
    EXPECT_EQ(started.ToString(),
              "Intent { act=android.intent.action.VIEW dat=a%20b cmp=com.example.app/com.example.app.Main }");
}

TEST_F(IntentTest, SetClassNameNeedsExactlyAPackageAndAClass) {
    Intent intent;
    EXPECT_THROW(intent.SetClassName({"only.package"}), android::JavaException);
    EXPECT_THROW(intent.SetClassName({"a", "b", "c"}), android::JavaException);
    // A refused call must leave the intent as it was, with no component half set.
    EXPECT_FALSE(intent.AndroidObject()->Component());
}

TEST_F(IntentTest, AnAndroidFailureReachesTheCallerWithItsText) {
    UseDesktopActivity();
    Activity activity;
    Intent intent;
    intent.SetAction(Action::Send);
    intent.SetClassName({"com.example.other", "com.example.other.Share"});
    // Only JavaException is caught, so an error of another type would leave the test and fail it.
    try {
        activity.StartActivity(intent);
        FAIL() << "started";
    } catch (const android::JavaException& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to find explicit activity class {com.example.other/"
                                         "com.example.other.Share}; have you declared this activity in your "
                                         "AndroidManifest.xml?");
    }
}

TEST_F(IntentTest, DisposedObjectsReleaseTheirReferencesAndRefuseUse) {
    Intent intent;
    // The weak pointer owns nothing, so it expires exactly when the wrapper gives up the last
    // reference.
    std::weak_ptr<android::Intent> object = intent.AndroidObject();
    intent.Dispose();
    // A second Dispose must do nothing, while any other use afterwards throws.
    intent.Dispose();
    EXPECT_TRUE(object.expired());
    EXPECT_THROW(intent.SetAction(Action::View), std::logic_error);

    Activity activity;
    Intent live;
    // Either side being disposed is enough to refuse the start, and the error is a logic_error,
    // not the JavaException of an Android failure.
    EXPECT_THROW(activity.StartActivity(intent), std::logic_error);
    activity.Dispose();
    EXPECT_THROW(activity.StartActivity(live), std::logic_error);
    EXPECT_TRUE(recorder->Started().empty());
}

} // namespace
} // namespace mivora::sharing
