#pragma once

#include "cloud/FirebaseConnerctor.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace mivora::testing {

// A private, empty persistent data folder for one test, with a log sink that records every
// line. The cloud client is started afresh inside it and stopped before the folder goes, and
// no cloud or link setting from the environment reaches the test.
class TempDataFolder {
public:
    TempDataFolder() {
        for (const char* name : {"MIVORA_DATABASE_URL", "MIVORA_DATABASE_AUTH", "MIVORA_ANALYTICS_URL",
                                 "MIVORA_ANALYTICS_APP_ID", "MIVORA_ANALYTICS_SECRET", "MIVORA_SHARE_URL",
                                 "MIVORA_REVIEW_URL"}) {
            ::unsetenv(name);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "mivora-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        engine::Files::SetPersistentDataPath(path);
        cloud::FirebaseConnerctor::Reset();
        engine::Log::AddSink(log);
    }

    ~TempDataFolder() {
        cloud::FirebaseConnerctor::Reset();
        engine::Log::RemoveSink(log);
        engine::Files::SetPersistentDataPath("");
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string File(const std::string& name) const { return engine::Files::Combine(path, name); }

    std::string path;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

} // namespace mivora::testing
