#include "platform/cloud/SettingsReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sys/stat.h>

namespace mivora::platform::cloud {

using engine::Files;
using engine::Log;

SettingsReader::SettingsReader(const std::string& dataPath) {
    ReadFile(Files::Combine(dataPath, FileName));
}

std::optional<std::string> SettingsReader::Get(const std::string& variable, const std::string& key) const {
    if (const char* value = std::getenv(variable.c_str())) {
        return std::string(value);
    }
    auto found = fileValues.find(key);
    if (found == fileValues.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SettingsReader::ReadFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return; // no settings file: defaults and environment only
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        Log::Tell(engine::LogLevel::Warning,
                  std::string(FileName) +
                      " is ignored because other users can access it; make it private (chmod 600).");
        return;
    }
    std::string error;
    std::optional<std::string> text = Files::ReadAll(path, &error);
    if (!text) {
        Log::Tell(engine::LogLevel::Warning,
                  std::string(FileName) + " cannot be read (" + error + "); it is ignored.");
        return;
    }
    // The parser's own message quotes the text it stopped at, which may be a secret, so the
    // warning says no more than that the file was refused.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Tell(engine::LogLevel::Warning, std::string(FileName) + " is not a JSON object; it is ignored.");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            fileValues[key] = value.get<std::string>();
        } else {
            Log::Tell(engine::LogLevel::Warning, std::string(FileName) + ": the value of \"" + key +
                                                     "\" is not a string; it is ignored.");
        }
    }
}

} // namespace mivora::platform::cloud
