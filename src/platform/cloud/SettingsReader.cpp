/*
 * Loads the settings file once, when the reader is made, and answers lookups from the environment
 * first and from the loaded values second. ReadFile asks ReadPrivateFile for the text, which
 * checks the open file and reads it through ReadUpTo, and then keeps the string values of the JSON
 * object. A refused file leaves the map empty and is not an error for the caller. Later changes to
 * the file are not seen, while the environment is asked at each Get.
 */
#include "platform/cloud/SettingsReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivora::platform::cloud {

using engine::Files;
using engine::Log;

SettingsReader::SettingsReader(const std::string& dataPath) {
    ReadFile(Files::Combine(dataPath, FileName));
}

std::optional<std::string> SettingsReader::Get(const std::string& variable, const std::string& key) const {
    if (const char* value = std::getenv(variable.c_str())) {
        // Copied at once, because a later change to the environment may invalidate the pointer.
        return std::string(value);
    }
    auto found = fileValues.find(key);
    if (found == fileValues.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> SettingsReader::ReadPrivateFile(const std::string& path) {
    // Non-blocking, so a FIFO in its place cannot hold up the start; only a regular file is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file is normal and stays silent; any other reason, such as denied permission,
        // is worth a warning.
        if (errno != ENOENT) {
            Log::Tell(engine::LogLevel::Warning, std::string(FileName) + " cannot be opened (" +
                                                     std::strerror(errno) + "); it is ignored.");
        }
        return std::nullopt; // no settings file: defaults and environment only
    }
    struct stat info {};
    std::optional<std::string> text;
    // The checks use the open descriptor, not the path, so they concern the very file that is read
    // below, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Tell(engine::LogLevel::Warning,
                  std::string(FileName) + " is not a regular file; it is ignored.");
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        Log::Tell(engine::LogLevel::Warning,
                  std::string(FileName) +
                      " is ignored because other users can access it; make it private (chmod 600).");
    } else if (info.st_size > static_cast<off_t>(MaxFileBytes)) {
        Log::Tell(engine::LogLevel::Warning, std::string(FileName) + " is larger than " +
                                                 std::to_string(MaxFileBytes / 1024) +
                                                 " KiB; it is ignored.");
    } else {
        // Asks for one byte more than allowed. The file may have grown since fstat, and a result
        // of 65537 bytes reveals that, where a read cut at the limit would pass as complete.
        text = ReadUpTo(fd, MaxFileBytes + 1);
        if (text && text->size() > MaxFileBytes) {
            Log::Tell(engine::LogLevel::Warning, std::string(FileName) + " is larger than " +
                                                     std::to_string(MaxFileBytes / 1024) +
                                                     " KiB; it is ignored.");
            text.reset();
        } else if (!text) {
            Log::Tell(engine::LogLevel::Warning, std::string(FileName) + " cannot be read (" +
                                                     std::strerror(errno) + "); it is ignored.");
        }
    }
    ::close(fd);
    return text;
}

// Reads until the end of the file or until limit bytes are held, whichever is first. An empty file
// gives an empty string, and only a read error gives nothing, with errno left for the caller's
// warning.
std::optional<std::string> SettingsReader::ReadUpTo(int fd, std::size_t limit) {
    std::string text;
    char buffer[4096];
    while (text.size() < limit) {
        // A read may return less than asked, hence the loop. With a limit of 65537, sixteen full
        // reads of 4096 leave a last one of a single byte.
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void SettingsReader::ReadFile(const std::string& path) {
    std::optional<std::string> text = ReadPrivateFile(path);
    if (!text) {
        return;
    }
    // The parser's own message quotes the text it stopped at, which may be a secret, so the
    // warning says no more than that the file was refused.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions turned off, a syntax error arrives as a discarded value. An empty file ends
    // here too, since it is not valid JSON.
    if (root.is_discarded() || !root.is_object()) {
        Log::Tell(engine::LogLevel::Warning, std::string(FileName) + " is not a JSON object; it is ignored.");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        // One unsuitable value does not cost the others: {"a":"x","b":5} keeps a and warns about
        // b.
        if (value.is_string()) {
            fileValues[key] = value.get<std::string>();
        } else {
            Log::Tell(engine::LogLevel::Warning, std::string(FileName) + ": the value of \"" + key +
                                                     "\" is not a string; it is ignored.");
        }
    }
}

} // namespace mivora::platform::cloud
