/*
 * Tests the frame statistics, first on their own and then inside a headless session. Frames are
 * fed in as scene name, duration and whether they were drawn; Stats groups them by scene,
 * announces first draws on its output file and gives the rest as a report text. The session tests
 * show that asking for statistics also makes a headless run draw, which it otherwise does not.
 */
#include "app/Stats.h"
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/sdl/Host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mivora::app {
namespace {

// Reads from the start whatever was written so far. Lines longer than the buffer arrive in pieces
// and are joined again by the appending.
std::string ReadBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), file)) {
        text += buffer;
    }
    return text;
}

// Nearest rank returns a sample that exists and does not average: of 4, 1, 3, 2 the middle is the
// second smallest, 2, and not 2.5. No samples give 0, and fraction 0 gives the smallest.
TEST(StatsTest, NearestRankPercentilesOfUnsortedSamples) {
    std::vector<double> hundred;
    // Filled from 100 down to 1, so a result that relied on the order of the input would be wrong.
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);
    }
    struct Case {
        std::vector<double> samples;
        double fraction;
        double expected;
    };
    const std::vector<Case> cases = {
        {{}, 0.5, 0.0},       {{7.0}, 0.99, 7.0},    {{3, 1, 2}, 0.5, 2.0}, {{4, 1, 3, 2}, 0.5, 2.0},
        {hundred, 0.9, 90.0}, {hundred, 0.99, 99.0}, {hundred, 1.0, 100.0}, {hundred, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Stats::Percentile(c.samples, c.fraction), c.expected)
            << c.samples.size() << " samples at " << c.fraction;
    }
}

TEST(StatsTest, GroupsFramesByScene_SamplesMemoryPerTitleVisit_AnnouncesFirstDrawOnce) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Stats stats(out);
    stats.AddFrame("Entry", 5.0, false);
    stats.AddFrame("Title", 1.0, true);
    stats.AddFrame("Title", 3.0, true);
    stats.AddFrame("Question", 2.0, true);
    stats.AddFrame("Title", 4.0, true);

    // The undrawn Entry frame counts as well, and its 5.0 is the maximum.
    EXPECT_EQ(stats.Overall().count, 5u);
    EXPECT_DOUBLE_EQ(stats.Overall().max, 5.0);
    auto title = stats.ForScene("Title");
    EXPECT_EQ(title.count, 3u);
    // The Title frames of both visits are taken together: 1, 3 and 4 have the median 3.
    EXPECT_DOUBLE_EQ(title.median, 3.0);
    EXPECT_EQ(stats.ForScene("Result").count, 0u);
    // One sample each time the title opens (a round), not one per frame.
    ASSERT_EQ(stats.TitleResidentMegabytes().size(), 2u);
    EXPECT_GT(stats.TitleResidentMegabytes()[0], 1.0);

    std::string announced = ReadBack(out);
    EXPECT_EQ(announced.find("Entry"), std::string::npos) << "Entry was never drawn";
    const std::string line = "stats: first frame of Title drawn ";
    auto first = announced.find(line);
    ASSERT_NE(first, std::string::npos) << announced;
    // Searching on behind the first hit shows that the second visit to Title was not announced
    // again.
    EXPECT_EQ(announced.find(line, first + line.size()), std::string::npos) << announced;
    EXPECT_NE(announced.find("stats: first frame of Question drawn "), std::string::npos);
    std::fclose(out);

    std::string report = stats.Report();
    EXPECT_NE(report.find("in Title: 3 frames, median 3.00"), std::string::npos) << report;
    EXPECT_NE(report.find("stats: peak resident memory "), std::string::npos) << report;
}

TEST(StatsTest, HeadlessRunWithStatsDrawsEveryFrameAndTimesIt) {
    Options options;
    options.stats = true;
    HeadlessSession session(options);
    ASSERT_TRUE(session.Booted());
    ASSERT_NE(session.App().FrameStats(), nullptr);
    long drawnBefore = session.App().GetHost().FramesDrawn();
    ASSERT_TRUE(session.Frames(30));
    EXPECT_EQ(session.App().GetHost().FramesDrawn() - drawnBefore, 30);
    // Compared with 30 directly, unlike the drawn frames above, so no frame may have been counted
    // by the time the session has booted.
    EXPECT_EQ(session.App().FrameStats()->Overall().count, 30u);
    EXPECT_GT(session.App().FrameStats()->ForScene("Title").count, 0u);
}

TEST(StatsTest, WithoutStatsHeadlessDrawsNothing) {
    HeadlessSession session;
    ASSERT_TRUE(session.Booted());
    EXPECT_EQ(session.App().FrameStats(), nullptr);
    ASSERT_TRUE(session.Frames(30));
    EXPECT_EQ(session.App().GetHost().FramesDrawn(), 0);
}

} // namespace
} // namespace mivora::app
