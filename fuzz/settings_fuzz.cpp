// Any bytes as the settings file: the reader takes the string values of a JSON object and
// ignores everything else with a warning, and no warning ever quotes a value (they may be
// secrets). The file is written private to its owner, as the reader demands.
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "platform/cloud/SettingsReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using mivora::platform::cloud::SettingsReader;

// A private folder for this process's settings file, removed again when the fuzzer exits.
struct PrivateFolder {
    PrivateFolder() {
        auto dir =
            std::filesystem::temp_directory_path() / ("mivora-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        path = dir.string();
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& Folder() {
    static const PrivateFolder folder;
    return folder.path;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The string values a reader should have taken, or none when the text is not a JSON object
// or is larger than a settings file may be.
nlohmann::json Expected(const std::uint8_t* data, std::size_t size) {
    if (size > SettingsReader::MaxFileBytes) {
        return nlohmann::json::object();
    }
    auto root = nlohmann::json::parse(data, data + size, nullptr, false);
    return root.is_object() ? root : nlohmann::json::object();
}

bool AnyKeyContains(const nlohmann::json& root, const std::string& text) {
    for (const auto& item : root.items()) {
        if (item.key().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/" + SettingsReader::FileName;
    Write(path, data, size);
    auto log = std::make_shared<mivora::engine::MemoryLogSink>();
    mivora::engine::Log::AddSink(log);
    SettingsReader reader(Folder());
    mivora::engine::Log::RemoveSink(log);

    nlohmann::json expected = Expected(data, size);
    for (const auto& item : expected.items()) {
        // An environment variable of that name would win; these names are not set.
        auto got = reader.Get("MIVORA_FUZZ_UNSET_VARIABLE", item.key());
        if (item.value().is_string()) {
            if (!got || *got != item.value().get<std::string>()) {
                std::abort();
            }
            const std::string& value = *got;
            // A warning may name a key; a value must never appear unless a key holds it too.
            if (value.size() >= 4 && !AnyKeyContains(expected, value)) {
                for (const auto& message : log->Messages()) {
                    if (message.find(value) != std::string::npos) {
                        std::abort();
                    }
                }
            }
        } else if (got) {
            std::abort();
        }
    }
    return 0;
}
