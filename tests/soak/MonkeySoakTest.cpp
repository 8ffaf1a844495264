#include "soak/MonkeySoak.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mivora::soak {
namespace {

// 30 virtual minutes per seed; the long run (labelled slow) sets MIVORA_SOAK_MINUTES=180.
double SoakSeconds() {
    const char* minutes = std::getenv("MIVORA_SOAK_MINUTES");
    double value = minutes ? std::atof(minutes) : 0.0;
    return 60.0 * (value > 0.0 ? value : 30.0);
}

class MonkeySoakTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeySoakTest, EveryRuleHoldsThroughRandomTaps) {
    MonkeySoak soak(static_cast<std::uint64_t>(GetParam()));
    MonkeySoak::Report report = soak.Run(SoakSeconds());
    std::printf("soak seed %d: %ld frames, %ld taps (%ld on buttons), title %d, play accepted %d, "
                "results %d, ExeCount %d, outbox results %d, longest transition %.2f s, "
                "expected error lines %zu\n",
                GetParam(), report.frames, report.taps + report.buttonTaps, report.buttonTaps,
                report.titleOpens, report.questionOpens, report.resultOpens, report.exeCount,
                report.outboxResults, report.longestTransition, report.errorLines.size());
    ASSERT_EQ(report.failure, "");
    EXPECT_EQ(report.exeCount, report.questionOpens);
    EXPECT_EQ(report.outboxResults, report.resultOpens);
    EXPECT_GT(report.buttonTaps, 0) << "the monkey never found a button to tap";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySoakTest, ::testing::Values(1, 2, 3, 4, 5));

} // namespace
} // namespace mivora::soak
