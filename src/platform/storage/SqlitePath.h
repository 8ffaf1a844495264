#pragma once

#include <string>

namespace mivora::platform::storage {

// The name SQLite is to open a file by. Its own file system takes paths of at most 512 bytes,
// journal's suffix included, after following every link, so a deep data folder would keep
// nothing at all. A file whose path is that long is reached through its folder held open
// instead: "/proc/self/fd/<folder>/<name>", opened through a file system of ours that takes
// that name as it is (SQLite's own would follow the link back to the long path). Paths that fit
// are used as they are, through SQLite's default file system.
// The folder stays open while this object lives: keep it at least as long as a connection
// opened by its name, whose journal is made by that name later.
class SqlitePath {
public:
    explicit SqlitePath(const std::string& path);
    ~SqlitePath();
    SqlitePath(const SqlitePath&) = delete;
    SqlitePath& operator=(const SqlitePath&) = delete;

    const std::string& Name() const { return name; }
    // The file system to open Name() with; "" for SQLite's default.
    const std::string& Vfs() const { return vfs; }

    // True when SQLite cannot open `path` by its own name.
    static bool TooLong(const std::string& path);

private:
    std::string name;
    std::string vfs;
    int folder = -1;
};

} // namespace mivora::platform::storage
