#include "platform/cloud/MeasurementClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace mivora::platform::cloud {
namespace {

// With the secret, events go to the measurement protocol itself; without one, to the deployer's
// relay, which adds it; with neither (or no app id, or an address that is not allowed), nowhere.
TEST(MeasurementClientTest, EventsGoWithTheSecretOrThroughTheRelayOrNowhere) {
    struct Case {
        const char* what;
        std::string secret;
        std::string relay;
        std::string appId = "1:123:web:abc";
        std::optional<std::string> url; // of the request, when analytics is ready
    };
    const Case cases[] = {
        {"the secret", "s3/cr3t", "", "1:123:web:abc",
         "https://www.google-analytics.com/mp/"
         "collect?firebase_app_id=1%3A123%3Aweb%3Aabc&api_secret=s3%2Fcr3t"},
        {"the secret wins over a relay", "s", "https://relay.example", "1:123:web:abc",
         "https://www.google-analytics.com/mp/collect?firebase_app_id=1%3A123%3Aweb%3Aabc&api_secret=s"},
        {"a relay", "", "https://relay.example/ga/", "1:123:web:abc",
         "https://relay.example/ga/mp/collect?firebase_app_id=1%3A123%3Aweb%3Aabc"},
        {"a relay on loopback", "", "http://127.0.0.1:9/", "1:123:web:abc",
         "http://127.0.0.1:9/mp/collect?firebase_app_id=1%3A123%3Aweb%3Aabc"},
        {"neither: never the public address without a secret", "", "", "1:123:web:abc", std::nullopt},
        {"a relay in plain http elsewhere", "", "http://relay.example", "1:123:web:abc", std::nullopt},
        {"no app id", "", "https://relay.example", "", std::nullopt},
    };
    for (const Case& c : cases) {
        CloudSettings settings;
        settings.analyticsAppId = c.appId;
        settings.analyticsSecret = c.secret;
        settings.analyticsRelayUrl = c.relay;
        EXPECT_EQ(settings.AnalyticsReady(), c.url.has_value()) << c.what;
        if (c.url) {
            HttpRequest request = MeasurementClient(settings).Collect("instance", {});
            EXPECT_EQ(request.url, *c.url) << c.what;
            EXPECT_EQ(request.method, "POST") << c.what;
        }
    }
}

} // namespace
} // namespace mivora::platform::cloud
