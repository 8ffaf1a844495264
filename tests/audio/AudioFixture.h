#pragma once

#include "audio/AudioObjects.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/VirtualClock.h"
#include "masterdata/Constant.h"
#include "masterdata/ResourceLoader.h"
#include "support/PackageFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mivora::audio {

// Stands in for the mixer: it knows which clip each source is sounding right now, which is what
// "an effect cuts off the one before it" is about.
class SoundingDevice : public engine::AudioDevice {
public:
    void Play(engine::AudioSource& source) override { sounding[&source] = source.Clip()->Path(); }
    void Stop(engine::AudioSource& source) override { sounding.erase(&source); }
    bool IsPlaying(const engine::AudioSource& source) const override {
        return sounding.count(const_cast<engine::AudioSource*>(&source)) > 0;
    }
    void VolumeChanged(engine::AudioSource&) override {}

    std::map<engine::AudioSource*, std::string> sounding;
};

// An engine on the virtual clock with a package holding the eight sound resources and a
// "Common" scene built by the audio objects' factory. Clips are never decoded here (no mixer is
// open), so the files only need to exist.
class AudioFixture : public testing::PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        using Paths = masterdata::Constant::SoundPaths;
        WriteSounds({Paths::HomeBgmPath, Paths::QuestionBgmPath, Paths::ResultBgmPath, Paths::ClickSePath,
                     Paths::Click2SePath, Paths::GasagasaSePath, Paths::WhaleSePath, Paths::MedalSePath});
        engine->Scenes().RegisterBuilder("Common", [this](engine::Scene scene) {
            if (withObjects) {
                objects = AudioObjects::Create(scene);
            }
        });
    }

    void TearDown() override {
        engine::Audio::Uninstall(&device);
        PackageFixture::TearDown();
    }

    void LoadCommon() { engine->Scenes().LoadFirstScene("Common"); }

    std::vector<std::string> PlayedPaths() const {
        std::vector<std::string> paths;
        for (const auto& play : engine::Audio::Plays()) {
            paths.push_back(play.path);
        }
        return paths;
    }

    bool withObjects = true;
    AudioObjects::Objects objects;
    SoundingDevice device;
};

} // namespace mivora::audio
