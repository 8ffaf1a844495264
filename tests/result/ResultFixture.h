#pragma once

#include "audio/AudioObjects.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/VirtualClock.h"
#include "masterdata/Constant.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"
#include "support/PackageFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace mivora::testing {

// An engine on the virtual clock over a small package of its own: the two result tables as the
// test writes them, the app's pictures, and sound files that only need to exist (no mixer is
// open). The sound objects live in a loaded scene, as they do in the app.
class ResultFixture : public PackageFixture {
protected:
    static constexpr const char* DefaultColors =
        R"([{"Id": 3, "MColorName": "心やさしい", "Description": "あたたかい。"},
            {"Id": 3, "MColorName": "二番目の", "Description": "使われない。"},
            {"Id": 6, "MColorName": "太陽みたいな", "Description": "明るい。"}])";
    static constexpr const char* DefaultAnimals =
        R"([{"Id": 10, "MAnimalName": "クジラ", "Order": 1, "Description": "大らか。"},
            {"Id": 10, "MAnimalName": "二頭目", "Order": 2, "Description": "使われない。"},
            {"Id": 16, "MAnimalName": "スズメ", "Order": 3, "Description": "にぎやか。"}])";

    void SetUp() override {
        PackageFixture::SetUp();
        std::filesystem::create_directory_symlink(std::string(MIVORA_SOURCE_ASSETS) + "/Images",
                                                  root + "/Images");
        using Paths = masterdata::Constant::SoundPaths;
        WriteSounds({Paths::ResultBgmPath, Paths::ClickSePath, Paths::Click2SePath, Paths::GasagasaSePath,
                     Paths::WhaleSePath, Paths::MedalSePath});
        WriteTables(DefaultColors, DefaultAnimals);
        engine->Scenes().RegisterBuilder("Common",
                                         [](engine::Scene scene) { audio::AudioObjects::Create(scene); });
        engine->Scenes().LoadFirstScene("Common");
        engine::Audio::ClearPlays();
    }

    void WriteTables(const std::string& colors, const std::string& animals) {
        WriteTable("MColorResults", colors);
        WriteTable("MAnimalResults", animals);
    }
};

} // namespace mivora::testing
