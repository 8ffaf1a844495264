#include "engine/sdl/Process.h"
#include "engine/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace mivora::engine {
namespace {

TEST(ProcessTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    testing::TempFolder folder;
    // Through a shell this would also create "mivora-probe" in the working folder.
    std::string tricky = folder.Path("a; touch mivora-probe $(id)");
    ASSERT_TRUE(sdl::Process::Spawn({"touch", tricky}));
    // The spawned program runs on its own; wait for it by asking a second one that we wait for.
    ASSERT_TRUE(sdl::Process::Capture(
        {"sh", "-c", "for i in 1 2 3 4 5 6 7 8 9 10; do [ -e \"$1\" ] && exit 0; sleep 0.1; done; exit 1",
         "sh", tricky}));
    EXPECT_TRUE(Files::Exists(tricky));
    EXPECT_FALSE(Files::Exists("mivora-probe"));
    std::string error;
    EXPECT_FALSE(sdl::Process::Spawn({"mivora-no-such-program"}, &error));
    EXPECT_NE(error.find("mivora-no-such-program"), std::string::npos);
    EXPECT_EQ(sdl::Process::Capture({"printf", "%s|", "x y"}).value_or(""), "x y|");
}

} // namespace
} // namespace mivora::engine
