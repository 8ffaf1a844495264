/*
 * Holds an exclusive flock on one file in the data folder for as long as this object keeps the
 * descriptor open; the Emscripten build takes no lock and reports the folder as held.
 */
#include "app/DataFolderLock.h"

#include "engine/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif

namespace mivora::app {

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

DataFolderLock::Results DataFolderLock::Acquire(const std::string& folder, std::string* error) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    (void)error;
    return Results::Held;
#else
    std::string path = engine::Files::Combine(folder, FileName);
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) {
            *error = std::strerror(errno);
        }
        return Results::Unavailable;
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the other
    // run to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return Results::Held;
    }
    // Saved first, because close may overwrite errno.
    int why = errno;
    ::close(fd);
    fd = -1;
    if (why == EWOULDBLOCK) {
        return Results::InUse;
    }
    if (error) {
        *error = std::strerror(why);
    }
    return Results::Unavailable;
#endif
}

} // namespace mivora::app
