#include "platform_android/AndroidFixture.h"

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
    EXPECT_EQ(intent.Describe(), ProfileIntent);
    EXPECT_EQ(intent.Data()->Scheme(), "twitter");
}

TEST_F(TwitterTest, WithoutTheAppItThrowsThePhonesTextAndOpensNoBrowser) {
    UseDesktopActivity();
    try {
        Twitter().ViewProfile();
        FAIL() << "opened";
    } catch (const platform::android::JavaException& e) {
        EXPECT_EQ(std::string(e.what()), std::string("No Activity found to handle ") + ProfileIntent);
        EXPECT_EQ(e.JavaClassName(), "android.content.ActivityNotFoundException");
    }
    EXPECT_TRUE(host->Calls().empty());
    auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].message, std::string("StartActivity: ") + ProfileIntent);
}

} // namespace
} // namespace mivora::sharing
