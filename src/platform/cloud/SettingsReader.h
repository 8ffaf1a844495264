#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace mivora::platform::cloud {

// Reads the app's settings: an environment variable wins over the same key in "settings.json"
// in the data folder. The file holds credentials, so it is refused (with a warning) when group
// or other users have any access to it; it must be private to its owner (mode 0600). Values are
// never logged: warnings name the key or the file, never what they hold. Only a regular file of
// at most 64 KiB is read, opened without blocking, so a FIFO or a device there cannot stall or
// flood the start.
class SettingsReader {
public:
    static constexpr const char* FileName = "settings.json";
    // A settings file is a few lines; anything bigger is not one.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    explicit SettingsReader(const std::string& dataPath);

    // The value of the environment variable `variable` if it is set (even empty), else the
    // string under `key` in the file, else nothing.
    std::optional<std::string> Get(const std::string& variable, const std::string& key) const;

private:
    void ReadFile(const std::string& path);
    // The text of the file when it is a private regular file within the size limit; otherwise
    // nothing, after a warning (a missing file needs none).
    static std::optional<std::string> ReadPrivateFile(const std::string& path);
    static std::optional<std::string> ReadUpTo(int fd, std::size_t limit);

    std::map<std::string, std::string> fileValues;
};

} // namespace mivora::platform::cloud
