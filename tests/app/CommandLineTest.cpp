/*
 * Hands argument lists straight to CommandLine::Parse, with no app started, and checks accepted
 * ones option by option and rejected ones by the ok flag alone.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace mivora::app {
namespace {

TEST(CommandLineTest, AcceptsEveryFlagOfTheUsage) {
    // Mixes both ways of giving a value: as the next argument (--frames 10) and joined by an
    // equals sign (--assets=a).
    auto r = CommandLine::Parse({"--headless", "--frames", "10", "--data-dir", "d", "--assets=a", "--log",
                                 "l", "--seed", "42", "--stats", "--autoplay=3", "--reduced-motion"});
    // Ends the test on a failed parse, because frames is dereferenced below.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.assetsDir, "a");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.autoplayRounds, 3);
    EXPECT_TRUE(r.options.reducedMotion);
    EXPECT_FALSE(CommandLine::Parse({}).options.reducedMotion);
    // Without "=" autoplay means one round, and the flag after it is not swallowed as its count.
    auto plain = CommandLine::Parse({"--autoplay", "--check-data"});
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.options.autoplayRounds, 1);
    EXPECT_TRUE(plain.options.checkData);
    EXPECT_TRUE(plain.options.checkDataDir.empty());
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValues) {
    // Each list has one fault: a missing value, a number out of range or with stray letters (1x),
    // or a value on a plain switch (--headless=yes).
    for (const auto& args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                  {"--frames"},
                                                                  {"--frames", "-1"},
                                                                  {"--frames", "ten"},
                                                                  {"--seed", "1x"},
                                                                  {"--autoplay=0"},
                                                                  {"--headless=yes"},
                                                                  {"--reduced-motion=no"},
                                                                  {"--log"},
                                                                  {"--window-size", "10x"}}) {
        // The message names just the flag, so the three --frames cases look alike when they fail.
        EXPECT_FALSE(CommandLine::Parse(args).ok) << args.front();
    }
}

} // namespace
} // namespace mivora::app
