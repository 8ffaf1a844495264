/*
 * Checks how the profile is opened: first with an address for the app, then, if no activity takes
 * it, with the web address. The tests watch the attempts through a recording activity, the desktop
 * host and an activity that refuses everything.
 */
#include "platform/android/AndroidFixture.h"

#include "platform/android/JavaException.h"
#include "sharing/Twitter.h"

namespace mivora::sharing {
namespace {

using TwitterTest = testing::AndroidFixture;

const char* const ProfileIntent =
    "Intent { act=android.intent.action.VIEW dat=twitter://user?screen_name=mivora_app }";

TEST_F(TwitterTest, ViewProfileStartsAViewOfTheUnescapedProfileAddress) {
    Twitter().ViewProfile();
    ASSERT_EQ(recorder->Started().size(), 1u);
    const auto& intent = recorder->Started()[0];
    // The question mark and the underscore must arrive unescaped, or the address would lose its
    // query.
    EXPECT_EQ(intent.Describe(), ProfileIntent);
    EXPECT_EQ(intent.Data()->Scheme(), "twitter");
}

TEST_F(TwitterTest, WithoutTheAppTheSameProfileOpensOnTheWeb) {
    UseDesktopActivity();
    Twitter().ViewProfile();
    EXPECT_EQ(host->Values(Host::CallTypes::OpenUrl),
              std::vector<std::string>{"https://twitter.com/mivora_app"});
    // Two starts are logged, the app address that finds nothing and the web address after it.
    EXPECT_EQ(log->Count("StartActivity: "), 2);
    EXPECT_TRUE(log->Contains(std::string("StartActivity: ") + ProfileIntent));
}

// An activity on which nothing resolves, or that fails in another way.
class RefusingActivity : public platform::android::Activity {
public:
    // Keeps the pointer and does not copy the text, so the string must outlive the activity; the
    // constants used here do.
    explicit RefusingActivity(const char* javaClass) : javaClass_(javaClass) {}
    void StartActivity(const platform::android::Intent& intent) override {
        // Noted before the throw, so that refused attempts are listed too.
        started.push_back(intent.Data()->ToString());
        throw platform::android::JavaException(javaClass_, "refused");
    }
    std::vector<std::string> started;

private:
    const char* javaClass_;
};

TEST_F(TwitterTest, OnlyAFailureOfTheWebAddressTooOrAnotherFailureReachesTheCaller) {
    struct Case {
        const char* javaClass;
        std::vector<std::string> tried;
    };
    // Only ActivityNotFound leads to the second attempt. Any other failure, such as NullPointer,
    // ends after the first address.
    const Case cases[] = {
        {platform::android::JavaException::ActivityNotFound,
         {"twitter://user?screen_name=mivora_app", "https://twitter.com/mivora_app"}},
        {platform::android::JavaException::NullPointer, {"twitter://user?screen_name=mivora_app"}},
    };
    for (const Case& c : cases) {
        // A new activity for each case starts with an empty list of attempts.
        auto activity = std::make_shared<RefusingActivity>(c.javaClass);
        platform::android::PlayerClass::CurrentActivity(activity);
        try {
            Twitter().ViewProfile();
            ADD_FAILURE() << "opened";
        } catch (const platform::android::JavaException& e) {
            // The caller must get the failure with its Java class unchanged, not wrapped in
            // another one.
            EXPECT_EQ(e.JavaClassName(), c.javaClass);
        }
        EXPECT_EQ(activity->started, c.tried);
    }
}

} // namespace
} // namespace mivora::sharing
