#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace mivora::testing {
namespace {

using namespace std::chrono_literals;

// A peer made and dropped at once is stopped before its server thread has begun to listen; the
// stop must not be lost there, or the destructor waits for good on a thread sitting in accept().
TEST(LoopbackPeerTest, APeerDestroyedRightAfterItWasMadeStopsAtOnce) {
    auto rounds = std::async(std::launch::async, [] {
        for (int i = 0; i < 300; ++i) {
            LoopbackPeer peer{"token", "secret"};
        }
    });
    // Three hundred peers take well under a second here; the limit only turns a hang into a
    // failure with a reason instead of the suite's timeout.
    if (rounds.wait_for(120s) != std::future_status::ready) {
        std::fprintf(stderr, "a LoopbackPeer did not stop: its destructor is still waiting\n");
        std::fflush(stderr);
        std::_Exit(1); // the stuck thread cannot be joined
    }
    rounds.get();
}

} // namespace
} // namespace mivora::testing
