#include "platform/cloud/PushKeyGenerator.h"

#include <gtest/gtest.h>

#include <string>

namespace mivora::platform::cloud {
namespace {

std::int64_t TimeOf(const std::string& key) {
    std::int64_t time = 0;
    for (char c : key.substr(0, 8)) {
        time = time * 64 + static_cast<std::int64_t>(std::string(PushKeyGenerator::Alphabet).find(c));
    }
    return time;
}

bool InAlphabet(const std::string& key) {
    return key.find_first_not_of(PushKeyGenerator::Alphabet) == std::string::npos;
}

TEST(PushKeyGeneratorTest, TimeComesFirstMostSignificantDigitFirst) {
    PushKeyGenerator keys([] { return 0u; });
    // 64^2 + 2 * 64 + 3 ms: the last three time digits are 1, 2 and 3, that is "0", "1" and "2".
    EXPECT_EQ(keys.Next(64 * 64 + 2 * 64 + 3), "-----012------------");
    EXPECT_EQ(TimeOf(keys.Next(1700000000000)), 1700000000000);
}

TEST(PushKeyGeneratorTest, SameMillisecondAddsOneToTheRandomPartWithCarry) {
    std::uint32_t digit = 63; // every random digit 'z'
    PushKeyGenerator keys([&] { return digit; });
    std::string first = keys.Next(1000);
    EXPECT_EQ(first.substr(8), "zzzzzzzzzzzz");
    std::string second = keys.Next(1000);
    EXPECT_GT(second, first) << "all twelve digits overflowed: the time part moved on";
    EXPECT_EQ(second.substr(8), "------------");

    digit = 62;
    PushKeyGenerator carry([&] { return digit; });
    carry.Next(5);
    EXPECT_EQ(carry.Next(5).substr(8), "yyyyyyyyyyyz");
    EXPECT_EQ(carry.Next(5).substr(8), "yyyyyyyyyyz-");
}

TEST(PushKeyGeneratorTest, KeysOfOneDeviceSortStrictlyInOrderEvenWhenTheClockGoesBack) {
    PushKeyGenerator keys;
    const std::int64_t times[] = {100, 100, 100, 101, 5, 5, 200, 200, 199, 1700000000000, 1700000000000};
    std::string previous;
    for (std::int64_t time : times) {
        std::string key = keys.Next(time);
        EXPECT_EQ(key.size(), 20u);
        EXPECT_TRUE(InAlphabet(key)) << key;
        EXPECT_GT(key, previous) << "at " << time;
        previous = key;
    }
}

} // namespace
} // namespace mivora::platform::cloud
