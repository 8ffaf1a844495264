#include "platform/storage/SqlitePath.h"

#include <sqlite3.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace mivora::platform::storage {

#if !defined(__EMSCRIPTEN__)
namespace {

constexpr const char* longestSuffix = "-journal";

// The platform's file system with one change: names are taken as given. Ours are absolute
// already; following their links would make them long again.
int NameAsGiven(sqlite3_vfs*, const char* name, int size, char* out) {
    std::size_t length = std::strlen(name);
    if (name[0] != '/' || length + 1 > static_cast<std::size_t>(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

const char* ShortNameVfs() {
    static const char* registered = [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* platform = sqlite3_vfs_find("unix");
        if (!platform) {
            return static_cast<const char*>(nullptr);
        }
        vfs = *platform; // its methods, its own data (they read it), its sizes
        vfs.pNext = nullptr;
        vfs.zName = "mivora-short-names";
        vfs.xFullPathname = &NameAsGiven;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
    }();
    return registered;
}

} // namespace
#endif

bool SqlitePath::TooLong(const std::string& path) {
#if defined(__EMSCRIPTEN__)
    (void)path;
    return false;
#else
    sqlite3_vfs* platform = sqlite3_vfs_find("unix");
    std::error_code ec;
    std::string full = std::filesystem::weakly_canonical(path, ec).string();
    std::size_t measured = ec ? std::filesystem::absolute(path, ec).string().size() : full.size();
    return platform &&
           measured + std::strlen(longestSuffix) + 1 > static_cast<std::size_t>(platform->mxPathname);
#endif
}

SqlitePath::SqlitePath(const std::string& path) : name(path) {
#if !defined(__EMSCRIPTEN__)
    if (!TooLong(path)) {
        return;
    }
    std::filesystem::path file(path);
    const char* vfsName = ShortNameVfs();
    folder = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string handle = "/proc/self/fd/" + std::to_string(folder);
    // Without the folder or the system's view of open files, the long name is all there is: it
    // fails where it is opened, and says so there.
    if (folder < 0 || !vfsName || ::access(handle.c_str(), X_OK) != 0) {
        return;
    }
    name = handle + "/" + file.filename().string();
    vfs = vfsName;
#endif
}

SqlitePath::~SqlitePath() {
    if (folder >= 0) {
        ::close(folder);
    }
}

} // namespace mivora::platform::storage
