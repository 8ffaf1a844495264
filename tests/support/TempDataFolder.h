#pragma once

#include "cloud/FirebaseConnerctor.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

namespace mivora::testing {

// A private, empty persistent data folder for one test, with a log sink that records every
// line. The cloud client is started afresh inside it and stopped before the folder goes, and
// no cloud or link setting from the environment reaches the test. The user's state folder
// (where what the data folder cannot take is kept) is a private one of the test's too, also
// for the programs it starts.
class TempDataFolder {
public:
    TempDataFolder() {
        engine::Files::SetPersistentDataPath(path);
        cloud::FirebaseConnerctor::Reset();
        engine::Log::AddSink(log);
    }

    ~TempDataFolder() {
        cloud::FirebaseConnerctor::Reset();
        engine::Log::RemoveSink(log);
        engine::Files::SetPersistentDataPath("");
    }

    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string File(const std::string& name) const { return engine::Files::Combine(path, name); }

private:
    ScopedEnvironment settings_{{{"MIVORA_DATABASE_URL", std::nullopt},
                                 {"MIVORA_DATABASE_AUTH", std::nullopt},
                                 {"MIVORA_ANALYTICS_URL", std::nullopt},
                                 {"MIVORA_ANALYTICS_APP_ID", std::nullopt},
                                 {"MIVORA_ANALYTICS_SECRET", std::nullopt},
                                 {"MIVORA_SHARE_URL", std::nullopt},
                                 {"MIVORA_REVIEW_URL", std::nullopt}}};
    TempFolder state_;
    ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.path};
    TempFolder folder_;

public:
    const std::string path = folder_.path;
    const std::string statePath = state_.path;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

} // namespace mivora::testing
