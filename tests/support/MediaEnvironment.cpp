#include "engine/sdl/Media.h"

#include <gtest/gtest.h>

namespace mivora::testing {
namespace {

// Every test program reads pictures and measures text the way the app does, whether or not a
// test opens a screen: layout checks that ran on estimated widths would pass for text that does
// not fit.
class MediaEnvironment : public ::testing::Environment {
public:
    void SetUp() override { engine::sdl::Media::Install(); }
};

::testing::Environment* const media = ::testing::AddGlobalTestEnvironment(new MediaEnvironment);

} // namespace
} // namespace mivora::testing
