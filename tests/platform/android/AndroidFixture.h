/*
 * Points the process-wide data path, desktop host, current activity and log at per-test objects
 * before a test runs, and resets them after it. A test acts through the code under test and then
 * reads what host, recorder and log captured. A derived fixture that overrides SetUp has to call
 * this one, since the globals are set nowhere else.
 */
#pragma once

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "platform/android/BuildConfig.h"
#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopHost.h"
#include "platform/android/PlayerClass.h"
#include "platform/android/RecordingActivity.h"
#include "platform/android/RecordingDesktopHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mivora::testing {

// A fresh data folder, a recording desktop host, a recording current activity and a log kept
// in memory; everything global is put back afterwards.
class AndroidFixture : public ::testing::Test {
protected:
    using Host = platform::android::RecordingDesktopHost;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(dataDir);
        platform::android::DesktopHost::Current(host);
        platform::android::PlayerClass::CurrentActivity(recorder);
        engine::Log::AddSink(log);
    }

    void TearDown() override {
        engine::Log::RemoveSink(log);
        platform::android::PlayerClass::CurrentActivity(nullptr);
        platform::android::DesktopHost::Current(nullptr);
        // SetUp leaves the SDK level alone, so a test that changes it relies on this line to give
        // the next test the default.
        platform::android::BuildConfig::SdkInt(platform::android::BuildConfig::DefaultSdkInt);
        engine::Files::SetPersistentDataPath("");
    }

    // Intents now resolve the desktop way, against the recording host.
    void UseDesktopActivity() {
        platform::android::PlayerClass::CurrentActivity(
            std::make_shared<platform::android::DesktopActivity>());
    }

    // A failed write is a non-fatal failure, so the caller still gets the full path and runs on.
    std::string WriteDataFile(const std::string& relative, const std::string& content = "png") {
        std::string path = engine::Files::Combine(dataDir, relative);
        EXPECT_TRUE(engine::Files::WriteAllAtomic(path, content));
        return path;
    }

    TempFolder folder;
    // Members are initialised in declaration order, so folder has to stay above dataDir.
    std::string dataDir = folder.path;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<platform::android::RecordingActivity> recorder =
        std::make_shared<platform::android::RecordingActivity>();
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

} // namespace mivora::testing
