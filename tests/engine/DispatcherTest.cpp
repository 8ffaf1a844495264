/*
 * Checks that work posted from several threads runs in each thread's posting order on the thread
 * that drains, and that a drain does not run work posted during itself.
 */
#include "engine/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace mivora::engine {
namespace {

TEST(DispatcherTest, KeepsEveryItemInPostingOrderPerThread) {
    MainThreadDispatcher dispatcher;
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Only the draining thread runs these items, so the lists in seen need no lock.
                dispatcher.Post([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
            }
        });
    }
    std::size_t ran = 0;
    // Draining overlaps with posting, so one call may return any part of the 4 * 2000 = 8000
    // items; the loop adds up the counts until all have run.
    while (ran < static_cast<std::size_t>(threads * perThread)) {
        ran += dispatcher.Drain();
    }
    for (auto& w : workers) {
        w.join();
    }
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(perThread));
        for (int i = 0; i < perThread; ++i) {
            ASSERT_EQ(list[static_cast<std::size_t>(i)], i);
        }
    }
}

TEST(DispatcherTest, WorkPostedWhileDrainingRunsOnTheNextDrain) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Post([&] {
        order.push_back(1);
        // Posted while item 1 runs, so it lands behind item 2 and waits for the second drain;
        // otherwise work that reposts itself could keep one drain going forever.
        dispatcher.Post([&] { order.push_back(3); });
    });
    dispatcher.Post([&] { order.push_back(2); });
    EXPECT_EQ(dispatcher.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace mivora::engine
