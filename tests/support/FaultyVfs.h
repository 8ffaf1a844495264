/*
 * Wraps SQLite's default VFS so that a test can switch write failures on and off under open
 * connections. Open gives SQLite a File whose method table points back here, and the calls pass on
 * to the real file placed right behind it in the same block of memory. Write and Truncate ask for
 * the current fault first, as do Open and Delete for the read-only case; reads, locks and syncs go
 * straight through. A file is matched against the failing prefix when it is opened, while the kind
 * of fault is looked up at each call.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace mivora::testing {

// Makes every SQLite file in this process behave like one on a full disk or a read-only
// folder, while it is switched on: the default file system wrapped, and made the default for
// as long as this object lives. Connections opened through it must be closed before it goes.
class FaultyVfs {
public:
    enum class Faults { None, Full, ReadOnly };

    FaultyVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the base's own functions and limits for whatever is not replaced below.
        vfs_ = *base_;
        vfs_.zName = "mivora-faulty";
        // SQLite allocates this many bytes per file. With 8-byte pointers File takes 24, so the
        // real file starts at offset 24 and the base's size is added for it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Names the old default outright instead of relying on the order of SQLite's list after
        // the removal.
        sqlite3_vfs_register(base_, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Only files whose names begin with `under` fail; every file when it is empty.
    void Set(Faults faults, std::string under = {}) {
        // The lock guards the string alone. A new prefix affects later opens and deletes; a new
        // fault also reaches files already open, unless they were spared.
        std::lock_guard lock(underMutex_);
        under_ = std::move(under);
        faults_ = faults;
    }

private:
    struct File {
        // Must stay the first member: SQLite's sqlite3_file pointer is cast to File and back.
        sqlite3_file base; // methods of this wrapper
        FaultyVfs* owner;
        bool spared; // outside the folder that fails
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FaultyVfs& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyVfs*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

    bool Spares(const char* name) {
        std::lock_guard lock(underMutex_);
        // A null name is not spared. An empty prefix compares no characters, so nothing is spared;
        // with "/tmp/a", "/tmp/b/x.db" is spared and "/tmp/a/x.db" is not.
        return name && std::strncmp(name, under_.c_str(), under_.size()) != 0;
    }
    Faults FaultsFor(const File& file) const { return file.spared ? Faults::None : faults_.load(); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        FaultyVfs& self = Of(vfs);
        File& file = Of(out);
        file.owner = &self;
        file.spared = self.Spares(name);
        if (self.FaultsFor(file) == Faults::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
            struct stat info {};
            if (!name || ::stat(name, &info) != 0) {
                return SQLITE_CANTOPEN; // nothing new can be made here
            }
            // An existing file still opens, but without write access, and outFlags lets SQLite
            // learn that.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int result = self.base_->xOpen(self.base_, name, file.real(), flags, outFlags);
        if (result != SQLITE_OK) {
            // Null methods tell SQLite not to call xClose on a file that did not open.
            out->pMethods = nullptr;
            return result;
        }
        self.methods_ = *file.real()->pMethods;
        self.methods_.xWrite = &Write;
        self.methods_.xTruncate = &Truncate;
        self.methods_.xClose = &Close;
        self.methods_.xRead = &Read;
        self.methods_.xSync = &Sync;
        self.methods_.xFileSize = &FileSize;
        self.methods_.xLock = &Lock;
        self.methods_.xUnlock = &Unlock;
        self.methods_.xCheckReservedLock = &CheckReservedLock;
        self.methods_.xFileControl = &FileControl;
        self.methods_.xSectorSize = &SectorSize;
        self.methods_.xDeviceCharacteristics = &DeviceCharacteristics;
        // At version 1 SQLite stops at xDeviceCharacteristics, so the later entries copied from
        // the base are not called with a wrapper file they would misread.
        self.methods_.iVersion = 1; // no shared memory or mapping: the plain calls only
        out->pMethods = &self.methods_;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        FaultyVfs& self = Of(vfs);
        // A full disk does not hinder deleting, so only ReadOnly is refused here.
        if (self.faults_ == Faults::ReadOnly && !self.Spares(name)) {
            return SQLITE_IOERR_DELETE;
        }
        return self.base_->xDelete(self.base_, name, syncDir);
    }

    // The base's functions expect their own file structure, so every forwarded call must pass this
    // pointer and not the wrapper's.
    static sqlite3_file* Real(sqlite3_file* f) { return Of(f).real(); }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        switch (Of(f).owner->FaultsFor(Of(f))) {
        case Faults::Full:
            return SQLITE_FULL;
        case Faults::ReadOnly:
            return SQLITE_READONLY;
        case Faults::None:
            break;
        }
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Of(f).owner->FaultsFor(Of(f)) != Faults::None) {
            return SQLITE_FULL;
        }
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    // Atomic because file calls read it without taking the mutex.
    std::atomic<Faults> faults_{Faults::None};
    std::mutex underMutex_;
    std::string under_;
};

} // namespace mivora::testing
