/*
 * Runs the monkey once for each pair of seed and ad setting, prints the figures of the run and
 * then judges them. The length comes from the environment, so the same test serves as a short and
 * a long soak.
 */
#include "soak/MonkeySoak.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

namespace mivora::soak {
namespace {

// 30 virtual minutes per seed; the long run (labelled slow) sets MIVORA_SOAK_MINUTES=180.
double SoakSeconds() {
    const char* minutes = std::getenv("MIVORA_SOAK_MINUTES");
    double value = minutes ? std::atof(minutes) : 0.0;
    // atof gives 0 for text that is not a number, so unset, unreadable, zero and negative values
    // fall back to 30 minutes, 1800 s. "180" gives 10800 s.
    return 60.0 * (value > 0.0 ? value : 30.0);
}

class MonkeySoakTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(MonkeySoakTest, EveryRuleHoldsThroughRandomTaps) {
    auto [seed, houseAds] = GetParam();
    MonkeySoak soak(static_cast<std::uint64_t>(seed), houseAds);
    MonkeySoak::Report report = soak.Run(SoakSeconds());
    // Printed before the checks, so a failed run shows its figures too.
    std::printf("soak seed %d (%s): %ld frames, %ld taps (%ld on buttons), title %d, play accepted %d, "
                "results %d, ExeCount %d, outbox results %d, longest transition %.2f s, "
                "expected error lines %zu\n",
                seed, houseAds ? "house ads" : "no ads", report.frames, report.taps + report.buttonTaps,
                report.buttonTaps, report.titleOpens, report.questionOpens, report.resultOpens,
                report.exeCount, report.outboxResults, report.longestTransition, report.errorLines.size());
    // Stops here on a broken rule, since the totals below are only comparable after a complete
    // run.
    ASSERT_EQ(report.failure, "");
    EXPECT_EQ(report.exeCount, report.questionOpens);
    EXPECT_EQ(report.outboxResults, report.resultOpens);
    EXPECT_GT(report.buttonTaps, 0) << "the monkey never found a button to tap";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySoakTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<MonkeySoakTest::ParamType>& info) {
                             // Gives names such as seed3_house. They must be unique and hold only
                             // letters, digits and underscores.
                             return "seed" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_house" : "_none");
                         });

} // namespace
} // namespace mivora::soak
