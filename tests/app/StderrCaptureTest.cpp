#include "app/StderrCapture.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/Terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace mivora::app {
namespace {

// A library's own line on stderr goes to the log, whole and at warning level, and the app's
// words still have a terminal to go to; once the capture ends, stderr is itself again.
TEST(StderrCaptureTest, ALibrarysLinesGoToTheLogWhileTheAppKeepsTheTerminal) {
    auto sink = std::make_shared<engine::MemoryLogSink>();
    engine::Log::AddSink(sink);
    {
        StderrCapture capture;
        ASSERT_TRUE(capture.Active());
        EXPECT_NE(engine::Terminal::Stream(), stderr);
        std::fputs("libpng error: bad adaptive", stderr);
        std::fputs(" filter value\n", stderr);
        std::fflush(stderr);
    } // the end of the capture reads what is still in the pipe
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(engine::Terminal::Stream(), stderr);
    ASSERT_EQ(sink->Count("libpng error: bad adaptive filter value"), 1);
    EXPECT_EQ(sink->Lines()[static_cast<std::size_t>(sink->Find("libpng error"))].level,
              engine::LogLevel::Warning);
}

} // namespace
} // namespace mivora::app
