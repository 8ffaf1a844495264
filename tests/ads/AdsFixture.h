#pragma once

#include "ads/AdMob.h"
#include "ads/AdObjects.h"
#include "ads/VideoAds.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/VirtualClock.h"
#include "platform/ads/TestAdNetwork.h"
#include "rx/Observable.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace mivora::ads {

using platform::ads::AdNetwork;
using Formats = AdNetwork::Formats;
using ShowResults = AdNetwork::ShowResults;

// The scripted network, also noting on which thread it reported each close and was asked for
// each load.
class RecordingNetwork : public platform::ads::TestAdNetwork {
public:
    void Fill(Formats format, const std::string& unitId, FillCallback done) override {
        fillThreads.push_back(std::this_thread::get_id());
        TestAdNetwork::Fill(format, unitId, std::move(done));
    }
    void Present(Formats format, const std::string& unitId, ClosedCallback closed) override {
        TestAdNetwork::Present(format, unitId, [this, closed](ShowResults result) {
            closeThreads.push_back(std::this_thread::get_id());
            closed(result);
        });
    }
    std::vector<std::thread::id> fillThreads;
    std::vector<std::thread::id> closeThreads;
};

// What one subscription to a request stream saw.
struct Delivery {
    int values = 0;
    bool completed = false;
    double time = -1.0;
    std::thread::id thread;
};

// An engine on a 1 ms virtual clock (so "after 200 ms" is checked to the millisecond) whose
// "Common" scene holds the ad objects, by default on a scripted network. The data folder and
// the package are empty temporary folders: no ad art, no settings file.
class AdsFixture : public ::testing::Test {
public:
    static constexpr double Step = 0.001;

    void SetUp() override {
        adsFill.emplace("MIVORA_ADS_FILL", std::nullopt);
        folder.emplace();
        root = folder->path;
        std::filesystem::create_directories(root + "/assets");
        std::filesystem::create_directories(root + "/data");
        engine::Files::SetPersistentDataPath(root + "/data");
        log = std::make_shared<engine::MemoryLogSink>();
        engine::Log::AddSink(log);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>(Step));
        engine->Assets().Root(root + "/assets");
        engine->Scenes().RegisterBuilder("Common", [this](engine::Scene scene) {
            if (withAds) {
                objects = AdObjects::Create(scene, useHouseAds ? nullptr : network);
            }
        });
    }

    void TearDown() override {
        engine.reset();
        engine::Log::RemoveSink(log);
        engine::Files::SetPersistentDataPath("");
        folder.reset();
        adsFill.reset();
    }

    // Loads the common scene and runs its first frame: the network starts, the first
    // interstitial is asked for (and, with no load time scripted, has arrived).
    void Boot() {
        engine->Scenes().LoadFirstScene("Common");
        engine->Step();
    }

    AdMob& Ads() { return *AdMob::Instance(); }

    rx::Disposable Watch(const rx::CompletionStream& stream, Delivery& delivery) {
        return stream.Subscribe(
            [this, &delivery](const rx::Unit&) {
                ++delivery.values;
                delivery.time = engine->Time();
                delivery.thread = std::this_thread::get_id();
            },
            [&delivery] { delivery.completed = true; });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }

    // Frames run until the delivery arrived, or -1 when it did not within `limit` frames.
    int FramesUntil(const Delivery& delivery, int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            engine->Step();
            if (delivery.values > 0) {
                return frames;
            }
        }
        return -1;
    }

    // Made in SetUp and gone in TearDown, so a test that restarts the fixture starts afresh.
    std::optional<testing::ScopedEnvironment> adsFill;
    std::optional<testing::TempFolder> folder;
    std::string root;
    bool withAds = true;
    bool useHouseAds = false;
    std::shared_ptr<RecordingNetwork> network = std::make_shared<RecordingNetwork>();
    AdObjects::Objects objects;
    std::shared_ptr<engine::MemoryLogSink> log;
    std::unique_ptr<engine::Engine> engine;
    const std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace mivora::ads
