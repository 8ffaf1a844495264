/*
 * Checks which share link and review page come out of the settings, given by environment variables
 * or by a settings file in the data directory. Each case sets its variable, calls Read() and asks
 * for the address, so the variable must be in place before the read. Addresses that are not
 * allowed fall back to the store page.
 */
#include "platform/android/AndroidFixture.h"

#include "sharing/LinkSettings.h"
#include "support/ScopedEnvironment.h"

#include <optional>

namespace mivora::sharing {
namespace {

using masterdata::Constant;
using LinkSettingsTest = testing::AndroidFixture;

TEST_F(LinkSettingsTest, ShareLinkIsTheStorePageOrAnAllowedAddressWithTheResultFilledIn) {
    struct Case {
        // No value means that the variable is not set, which differs from a variable set to an
        // empty string.
        std::optional<std::string> setting;
        std::string shared; // for the fennec fox with the heart
        bool warned;
    };
    // {animal} and {color} become the numbers of the enum values, here 3 and 3, and a placeholder
    // may occur more than once or not at all. Plain http passes for the local machine only.
    const Case cases[] = {
        {std::nullopt, Constant::StoreUrlHttps, false},
        {"https://mivora.example/r/{animal}-{color}.html", "https://mivora.example/r/3-3.html", false},
        {"https://mivora.example/?a={animal}&again={animal}", "https://mivora.example/?a=3&again=3", false},
        {"http://127.0.0.1:8150/", "http://127.0.0.1:8150/", false},
        // Plain http elsewhere, other schemes and anything that would write into the message.
        {"http://mivora.example/", Constant::StoreUrlHttps, true},
        {"javascript:alert(1)", Constant::StoreUrlHttps, true},
        {"https://mivora.example/ \nfree gift", Constant::StoreUrlHttps, true},
        {"", Constant::StoreUrlHttps, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(not set)"));
        testing::ScopedEnvironment env("MIVORA_SHARE_URL", c.setting);
        // The log keeps the warnings of earlier cases, so only the increase counts: the last case
        // finds 3 and must leave 4.
        int warnings = log->Count("shareUrl is not used");
        LinkSettings settings = LinkSettings::Read();
        EXPECT_EQ(settings.ShareUrl(Constant::AnimalTypes::Fenneku, Constant::ColorTypes::Heart), c.shared);
        EXPECT_EQ(log->Count("shareUrl is not used") - warnings, c.warned ? 1 : 0);
    }
}

TEST_F(LinkSettingsTest, ReviewPageIsTheStoreAppUnlessSetAndEmptyMeansNone) {
    struct Case {
        std::optional<std::string> setting;
        std::string review;
    };
    // An empty value is a valid choice here and gives no page, while an empty share address is
    // refused with a warning. A scheme such as intent falls back to the store app.
    const Case cases[] = {
        {std::nullopt, Constant::StoreUrl},
        {"", ""},
        {"https://apps.example/mivora/reviews", "https://apps.example/mivora/reviews"},
        {"market://details?id=jp.mivora.app&showAllReviews=true",
         "market://details?id=jp.mivora.app&showAllReviews=true"},
        {"intent://details#Intent;end", Constant::StoreUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(not set)"));
        testing::ScopedEnvironment env("MIVORA_REVIEW_URL", c.setting);
        EXPECT_EQ(LinkSettings::Read().ReviewUrl(), c.review);
    }
}

TEST_F(LinkSettingsTest, TheSettingsFileIsReadWhenTheEnvironmentSaysNothing) {
    // Both variables are removed first, so that values set on the machine running the tests can't
    // hide the file.
    testing::ScopedEnvironment share("MIVORA_SHARE_URL", std::nullopt);
    testing::ScopedEnvironment review("MIVORA_REVIEW_URL", std::nullopt);
    std::string file = dataDir + "/settings.json";
    ASSERT_TRUE(engine::Files::WriteAllAtomic(
        file, R"({"shareUrl": "https://mivora.example/results/{animal}-{color}.html", "reviewUrl": ""})"));
    // Replaces the permissions outright, leaving read and write for the owner and nothing for
    // others, before the file is read.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    LinkSettings settings = LinkSettings::Read();
    // Suzume is 16 and Sun is 6, so the template ends in 16-6.
    EXPECT_EQ(settings.ShareUrl(Constant::AnimalTypes::Suzume, Constant::ColorTypes::Sun),
              "https://mivora.example/results/16-6.html");
    EXPECT_EQ(settings.ReviewUrl(), "");
}

} // namespace
} // namespace mivora::sharing
