// Any bytes as the settings file: the reader takes the string values of a JSON object and
// ignores everything else with a warning, and no warning ever quotes a value (they may be
// secrets). The file is written private to its owner, as the reader demands.
//
// Whether a warning quotes a value is decided by reading a second file that differs from the
// first only in its string values: the warnings must come out word for word the same. A plain
// search for each value in the warnings would also flag a value that merely happens to be part
// of a warning's own words ("nore" in "ignored") or of a key it names.
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "platform/cloud/SettingsReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

void Write(const std::string& text) {
    const std::string path = Folder() + "/" + SettingsReader::FileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The reader of a file holding `text`, and what it logged while reading it.
struct Reading {
    explicit Reading(const std::string& text) {
        Write(text);
        auto log = std::make_shared<mivora::engine::MemoryLogSink>();
        mivora::engine::Log::AddSink(log);
        reader = std::make_unique<SettingsReader>(Folder());
        mivora::engine::Log::RemoveSink(log);
        warnings = log->Messages();
    }
    std::unique_ptr<SettingsReader> reader;
    std::vector<std::string> warnings;
};

// Every string in the tree, at any depth, replaced by one no warning could hold by chance.
void ReplaceStrings(nlohmann::json& node, int& counter) {
    if (node.is_string()) {
        node = "\x01value-" + std::to_string(counter++) + "\x01";
    } else if (node.is_structured()) {
        for (auto& child : node) {
            ReplaceStrings(child, counter);
        }
    }
}

void CheckValuesTaken(const nlohmann::json& root, const SettingsReader& reader) {
    for (const auto& item : root.items()) {
        // An environment variable of that name would win; these names are not set.
        auto got = reader.Get("MIVORA_FUZZ_UNSET_VARIABLE", item.key());
        if (item.value().is_string() ? !got || *got != item.value().get<std::string>() : got.has_value()) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Reading reading(text);
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || size > SettingsReader::MaxFileBytes) {
        // Nothing may be taken from a file that is not an object, or larger than a settings
        // file may be.
        if (reading.reader->Get("MIVORA_FUZZ_UNSET_VARIABLE", "databaseUrl")) {
            std::abort();
        }
        return 0;
    }
    CheckValuesTaken(root, *reading.reader);

    int counter = 0;
    ReplaceStrings(root, counter);
    const std::string replacedText = root.dump();
    if (replacedText.size() > SettingsReader::MaxFileBytes) {
        return 0; // the longer copy is refused for its size alone, which says nothing of values
    }
    Reading replaced(replacedText);
    CheckValuesTaken(root, *replaced.reader);
    if (replaced.warnings != reading.warnings) {
        std::abort();
    }
    return 0;
}
