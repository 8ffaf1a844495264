/*
 * Checks where the ad fill setting comes from: the environment variable first, then settings.json,
 * then house ads. Each case runs in its own folder and environment scope, and compares both the
 * chosen fill and whether a warning was logged.
 */
#include "platform/ads/AdsSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace mivora::platform::ads {
namespace {

TEST(AdsSettingsTest, TheEnvironmentWinsOverTheFileAndUnknownValuesFallBackToHouseAds) {
    using Fills = AdsSettings::Fills;
    struct Case {
        const char* environment; // nullptr: unset
        const char* file;        // nullptr: no settings file
        Fills fill;
        bool warned;
    };
    // Values are matched exactly, so "None" is unknown and gives house ads with a warning. An
    // empty variable also counts as set and unknown, unlike an unset one, which is silent.
    const Case cases[] = {
        {nullptr, nullptr, Fills::House, false}, {"none", nullptr, Fills::None, false},
        {"house", nullptr, Fills::House, false}, {nullptr, "none", Fills::None, false},
        {"house", "none", Fills::House, false},  {"None", nullptr, Fills::House, true},
        {"", nullptr, Fills::House, true},       {nullptr, "off", Fills::House, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "(unset)") + " / " +
                     (c.file ? c.file : "(no file)"));
        // Created for each case, so its log holds no warning from the case before.
        mivora::testing::TempDataFolder folder;
        if (c.file) {
            std::string path = folder.File("settings.json");
            ASSERT_TRUE(
                engine::Files::WriteAllAtomic(path, std::string(R"({"adsFill": ")") + c.file + "\"}"));
            ::chmod(path.c_str(), 0600);
        }
        mivora::testing::ScopedEnvironment fill(
            "MIVORA_ADS_FILL", c.environment ? std::optional<std::string>(c.environment) : std::nullopt);
        EXPECT_EQ(AdsSettings::Read(folder.path).fill, c.fill);
        // The warning names the key "adsFill" even when the bad value came from the environment.
        EXPECT_EQ(folder.log->Contains("adsFill"), c.warned);
    }
}

} // namespace
} // namespace mivora::platform::ads
