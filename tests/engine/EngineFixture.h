#pragma once

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace mivora::engine {

// A bare engine on the virtual clock with a log kept in memory.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<MemoryLogSink>();
        Log::AddSink(log);
        engine = std::make_unique<Engine>(std::make_unique<VirtualClock>());
    }
    void TearDown() override {
        engine.reset();
        Log::RemoveSink(log);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }
    // Steps frames until done() holds, at most `limit` of them; says whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            engine->Step();
        }
        return done();
    }

    std::shared_ptr<MemoryLogSink> log;
    std::unique_ptr<Engine> engine;
};

} // namespace mivora::engine
