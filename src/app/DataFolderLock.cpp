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

namespace {

#if !defined(__EMSCRIPTEN__)
// Locks what `fd` is open on; EWOULDBLOCK when another holds it, 0 when this one does.
int LockOf(int fd) {
    if (fd < 0) {
        return errno;
    }
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}
#endif

} // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    for (int* fd : {&folderFd, &fileFd}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

DataFolderLock::Results DataFolderLock::Acquire(const std::string& folder, std::string* error) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    (void)error;
    return Results::Held;
#else
    // The folder first: a file that was deleted while its owner ran would let a second run in.
    folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int folderLock = LockOf(folderFd);
    if (folderLock == EWOULDBLOCK) {
        // Before the file is touched: a run that took the folder must also get its file.
        Release();
        return Results::InUse;
    }
    std::string path = engine::Files::Combine(folder, FileName);
    fileFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fileFd < 0) {
        int why = errno;
        Release();
        if (error) {
            *error = std::strerror(why);
        }
        return Results::Unavailable;
    }
    int fileLock = LockOf(fileFd);
    if (fileLock == EWOULDBLOCK) {
        Release();
        return Results::InUse;
    }
    if (fileLock == 0) {
        // The folder's own lock may be out of reach (a network file system): the file's still holds.
        return Results::Held;
    }
    Release();
    if (error) {
        *error = std::strerror(fileLock);
    }
    return Results::Unavailable;
#endif
}

} // namespace mivora::app
