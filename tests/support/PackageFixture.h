#pragma once

#include "engine/Audio.h"
#include "engine/EngineFixture.h"
#include "engine/Files.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace mivora::testing {

// The engine fixture over a package folder of the test's own (`root`, empty at the start). The
// process-wide caches that read a package (master data, resources) and the record of what played
// are emptied before and after every test, so no test sees what another loaded or heard.
class PackageFixture : public engine::EngineFixture {
protected:
    void SetUp() override {
        EmptyCaches();
        EngineFixture::SetUp();
        engine->Assets().Root(root);
    }

    void TearDown() override {
        EngineFixture::TearDown();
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

    TempFolder package;
    std::string root = package.path;

private:
    static void EmptyCaches() {
        masterdata::MasterDataManager::Instance().ResetForTests();
        masterdata::ResourceLoader::Instance().ResetForTests();
        engine::Audio::ClearPlays();
    }
};

} // namespace mivora::testing
