#pragma once

#include <string>

namespace mivora::app {

// One app per data folder: a second one would read the user record while the first writes it
// (two users, a lost count) and number its screenshots alike. The lock is an flock on the folder
// itself, which no one can delete while it holds anything, and one on "mivora.lock" in it, which
// earlier versions look at; both are held for the run and dropped by the system even when the
// process is killed. Deleting the file therefore lets nobody in. Desktop only: the web page's
// storage belongs to its one tab.
class DataFolderLock {
public:
    static constexpr const char* FileName = "mivora.lock";

    enum class Results {
        Held,        // this run owns the folder
        InUse,       // another run holds it
        Unavailable, // the lock file cannot be made (a read-only folder): nothing can be saved anyway
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Results Acquire(const std::string& folder, std::string* error = nullptr);

private:
    void Release();

    int folderFd = -1;
    int fileFd = -1;
};

} // namespace mivora::app
