/*
 * Finds the app's data and state folders and wraps the file operations used on them. The data
 * folder is the override when one is set, else a default worked out from the environment on every
 * call. Failures come back as false or an empty optional, with a text in `error` where the caller
 * passes one. The override and the unread flag are process-wide statics without a lock, and the
 * flag is only stored here: no other function in this file acts on it.
 */
#include "engine/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace mivora::engine {

namespace fs = std::filesystem;

namespace {

std::string& DataPathOverride() {
    static std::string path;
    return path;
}

bool& DataUnread() {
    static bool unread = false;
    return unread;
}

void SetError(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    }
}

bool Absolute(const char* path) {
    return path && path[0] == '/';
}

// $HOME, else the home folder of the user's own entry in the system's user list; "" when
// neither names one.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (Absolute(home)) {
        return home;
    }
#if !defined(__EMSCRIPTEN__)
    // The entry's strings live in this buffer, so pw_dir is copied into the returned string before
    // the buffer goes. A user without an entry gives 0 with `found` null, hence both checks.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        Absolute(found->pw_dir)) {
        return found->pw_dir;
    }
#endif
    return "";
}

// The app's folder under an XDG base folder: `variable` when it is absolute, else `underHome`.
std::string AppFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    // A relative value counts as unset. With HOME=/home/u, an unset XDG_DATA_HOME gives
    // /home/u/.local/share/mivora, while XDG_DATA_HOME=/x gives /x/mivora.
    if (Absolute(base)) {
        return Files::Combine(base, "mivora");
    }
    std::string home = HomeFolder();
    return home.empty() ? std::string() : Files::Combine(Files::Combine(home, underHome), "mivora");
}

} // namespace

std::string Files::DefaultPersistentDataPath() {
    return AppFolder("XDG_DATA_HOME", ".local/share");
}

std::string Files::StatePath() {
    return AppFolder("XDG_STATE_HOME", ".local/state");
}

std::string Files::PersistentDataPath() {
    const std::string& path = DataPathOverride();
    // An empty override means none, so setting "" goes back to the default.
    return path.empty() ? DefaultPersistentDataPath() : path;
}

void Files::PersistentDataUnread(bool unread) {
    DataUnread() = unread;
}

bool Files::PersistentDataUnread() {
    return DataUnread();
}

bool Files::InPersistentData(const std::string& path) {
    std::string folder = PersistentDataPath();
    // The character after the prefix must be a slash, or a sibling folder would match: with
    // /data/mivora (12 characters), /data/mivora/a has '/' at index 12 and passes, /data/mivora2
    // has '2' and fails. The folder itself is not inside.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == '/' || path[folder.size()] == '/');
}

void Files::SetPersistentDataPath(std::string path) {
    DataPathOverride() = std::move(path);
}

std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string out(a);
    if (out.back() != '/') {
        out += '/';
    }
    // One slash of `b` is dropped, so "a/" and "/b" give "a/b"; an absolute `b` still lands under
    // `a` instead of replacing it.
    out.append(b.front() == '/' ? b.substr(1) : b);
    return out;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Success means the path is gone, so a file that never existed counts as deleted, while a
    // folder that still has entries stays and gives false.
    return !fs::exists(path, ec);
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return true;
    }
    fs::create_directories(path, ec);
    if (ec) {
        SetError(error, ec.message());
        return false;
    }
    return true;
}

std::string Files::DirectoryOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

std::optional<std::string> Files::ReadAll(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        SetError(error, std::strerror(errno));
        return std::nullopt;
    }
    std::string out;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        out.append(chunk, n);
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart; it has to
    // be asked before fclose. An empty file gives an empty string, not nullopt.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        SetError(error, "read failed");
        return std::nullopt;
    }
    return out;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        SetError(error, ec.message());
        return false;
    }
    return true;
}

bool Files::WriteAllAtomic(const std::string& path, std::string_view data, std::string* error) {
    std::string dir = DirectoryOf(path);
    if (!dir.empty() && !CreateDirectories(dir, error)) {
        return false;
    }
    // The temporary file sits beside the target so that the rename stays within one file system
    // and replaces the old file in one step. The process id keeps two running processes from
    // writing the same temporary file.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        SetError(error, std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    int saved = errno;
    // fwrite may only have filled the buffer, so a full disk can first show up here or in fclose.
    // Both calls stand left of && so that they run even after an earlier failure, and the file is
    // closed either way.
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        SetError(error, std::strerror(saved ? saved : EIO));
        std::remove(temp.c_str());
        return false;
    }
    if (!Rename(temp, path, error)) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace mivora::engine
