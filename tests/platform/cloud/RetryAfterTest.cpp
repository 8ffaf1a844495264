#include "platform/cloud/RetryAfter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mivora::platform::cloud {
namespace {

TEST(RetryAfterTest, SecondsAndEachFormOfAnHttpDateAreReadAnythingElseIsNot) {
    // 1994-11-06 08:49:37 UTC, the date HTTP's own examples use.
    constexpr std::int64_t date = 784111777000;
    const struct {
        const char* value;
        std::int64_t nowMs;
        std::optional<std::int64_t> delay;
    } cases[] = {
        {"2", 0, 2000},
        {" 120 ", 0, 120000},
        {"0", 0, 0},
        {"99999999999999999999", 0, 86400000}, // past what a number holds: a day, the caller caps it
        {"Sun, 06 Nov 1994 08:49:37 GMT", date - 3000, 3000},
        {"Sunday, 06-Nov-94 08:49:37 GMT", date - 3000, 3000},
        {"Sun Nov  6 08:49:37 1994", date - 3000, 3000},
        {"Sun, 06 Nov 1994 08:49:37 GMT", date + 60000, 0}, // already past: at once
        {"Thu, 01 Jan 2099 00:00:00 GMT", date, 4070908800000 - date},
        {"", 0, std::nullopt},
        {"soon", 0, std::nullopt},
        {"-5", 0, std::nullopt},
        {"2.5", 0, std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 PST", 0, std::nullopt},
        {"Sun, 06 Foo 1994 08:49:37 GMT", 0, std::nullopt},
        {"Sun, 06 Nov 1994 25:49:37 GMT", 0, std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT and more", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RetryAfter::DelayMs(c.value, c.nowMs), c.delay) << '"' << c.value << '"';
    }
}

} // namespace
} // namespace mivora::platform::cloud
