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

// Whatever the clock says, two devices never make the same key and no key leaves the alphabet:
// a clock before 1970, one past what 64-bit nanoseconds hold (the standard clock then comes back
// negative), one past what the eight time digits hold.
TEST(PushKeyGeneratorTest, AnyClockGivesWellFormedKeysThatNoOtherDeviceMakes) {
    const struct {
        const char* name;
        std::int64_t ms;
        std::int64_t timePart; // what the first eight digits say
    } clocks[] = {
        {"1969-06-01", -18316800000, 0},
        {"a millisecond before 1970", -1, 0},
        {"1970-01-01", 0, 0},
        {"2038-01-19, past 32-bit seconds", 2147483648000, 2147483648000},
        {"2106-02-07, past unsigned 32-bit seconds", 4294967296000, 4294967296000},
        {"2262-04-12 on a nanosecond clock that ran over", -9223372036854, 0},
        {"2263-01-01", 9246182400000, 9246182400000},
        {"past the eight digits", PushKeyGenerator::LatestTime + 1, PushKeyGenerator::LatestTime},
        {"the largest time there is", INT64_MAX, PushKeyGenerator::LatestTime},
        {"the smallest", INT64_MIN, 0},
    };
    for (const auto& clock : clocks) {
        SCOPED_TRACE(clock.name);
        std::uint32_t seedA = 1;
        std::uint32_t seedB = 1000;
        PushKeyGenerator deviceA([&] { return seedA = seedA * 1664525u + 1013904223u; });
        PushKeyGenerator deviceB([&] { return seedB = seedB * 1664525u + 1013904223u; });
        std::string previous;
        for (int i = 0; i < 3; ++i) {
            std::string a = deviceA.Next(clock.ms);
            std::string b = deviceB.Next(clock.ms);
            for (const std::string& key : {a, b}) {
                EXPECT_EQ(key.size(), PushKeyGenerator::Length);
                EXPECT_TRUE(InAlphabet(key)) << key;
                EXPECT_EQ(TimeOf(key), clock.timePart) << key;
            }
            EXPECT_NE(a, b) << "two devices, one key";
            EXPECT_GT(a, previous);
            previous = a;
        }
    }
}

// A clock that steps back after a key at the far end holds there and still counts up.
TEST(PushKeyGeneratorTest, AClockSteppingBackFromTheLastTimeThereIsStillCountsUp) {
    int draws = 0;
    // Every digit of the first key 'z', so the next one overflows them all; later draws differ.
    PushKeyGenerator keys([&] { return draws++ < 12 ? 63u : 7u; });
    std::string first = keys.Next(INT64_MAX);
    std::string second = keys.Next(5);
    EXPECT_EQ(TimeOf(second), PushKeyGenerator::LatestTime);
    EXPECT_TRUE(InAlphabet(second)) << second;
    EXPECT_NE(second, first) << "all digits overflowed at the last time: drawn afresh, never repeated";
}

} // namespace
} // namespace mivora::platform::cloud
