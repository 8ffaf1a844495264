#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivora::engine {

// File access for the app. Everything the app stores goes through here so that other hosts
// (the browser build keeps the data folder in the browser's storage) can swap the storage.
class Files {
public:
    // The persistent data folder: --data-dir, else $XDG_DATA_HOME/mivora, else ~/.local/share/mivora.
    // Never relative to where the app was started: a relative XDG_DATA_HOME is ignored (as the
    // XDG rules ask), and without HOME the home folder is the user's own from the system's user
    // list. "" when there is no home at all.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string DefaultPersistentDataPath();
    // The user's state folder for the app, by the same rules: $XDG_STATE_HOME/mivora, else
    // ~/.local/state/mivora; "" when there is no home.
    static std::string StatePath();
    // Set when the host could not fill the data folder from where it keeps it (the browser's
    // storage): the folder then stands empty while the user's data is still kept elsewhere, so
    // nothing in it may be taken for the truth nor written back.
    static void PersistentDataUnread(bool unread);
    static bool PersistentDataUnread();
    // True when `path` lies inside the persistent data folder.
    static bool InPersistentData(const std::string& path);

    // Joins with the platform separator; an empty side yields the other.
    static std::string Combine(std::string_view a, std::string_view b);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::string& path);
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
    static std::string DirectoryOf(const std::string& path);

    static std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr);
    // Writes to a temporary name beside the target and renames it into place, so no reader
    // ever sees a half-written file.
    static bool WriteAllAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
};

} // namespace mivora::engine
