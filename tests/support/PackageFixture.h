#pragma once

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/VirtualClock.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace mivora::testing {

// An engine on the virtual clock over a package folder of the test's own (`root`, empty at the
// start), with its log kept in memory. The process-wide caches that read a package (master data,
// resources) and the record of what played are emptied before and after every test, so no test
// sees what another loaded or heard.
class PackageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EmptyCaches();
        engine::Log::AddSink(log);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>());
        engine->Assets().Root(root);
    }

    void TearDown() override {
        engine.reset();
        engine::Log::RemoveSink(log);
        EmptyCaches();
    }

    // A master-data table as the package ships it.
    void WriteTable(const std::string& table, const std::string& json) {
        ASSERT_TRUE(engine::Files::WriteAllAtomic(root + "/MasterData/" + table + ".json", json));
    }

    // Sound resources by path; no mixer is open in tests, so they only need to exist.
    void WriteSounds(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            ASSERT_TRUE(engine::Files::WriteAllAtomic(root + "/" + path + ".ogg", "OggS"));
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }

    TempFolder package;
    std::string root = package.path;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    std::unique_ptr<engine::Engine> engine;

private:
    static void EmptyCaches() {
        masterdata::MasterDataManager::Instance().ResetForTests();
        masterdata::ResourceLoader::Instance().ResetForTests();
        engine::Audio::ClearPlays();
    }
};

} // namespace mivora::testing
