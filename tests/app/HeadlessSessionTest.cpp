/*
 * Checks that a default session boots to the title and keeps exact time.
 */
#include "app/HeadlessSession.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace mivora::app {
namespace {

TEST(HeadlessSessionTest, BootsAndRunsOnTheVirtualClock) {
    HeadlessSession session;
    ASSERT_TRUE(session.Booted());
    // Sixty frames make one second, so the half-second wait adds thirty more.
    EXPECT_TRUE(session.Frames(60));
    EXPECT_NEAR(session.Engine().Time(), 1.0, 1e-9);
    EXPECT_TRUE(session.Wait(0.5));
    EXPECT_NEAR(session.Engine().Time(), 1.5, 1e-9);
    EXPECT_EQ(session.Engine().Scenes().GetActiveScene().Name(), "Title");
}

} // namespace
} // namespace mivora::app
