/*
 * Registers a copy of SQLite's default file system that opens each file through the real one and
 * forwards its calls, answering SQLITE_FULL to writes and size changes while full_ is set.
 * Connections opened before the object exists are not affected, and those opened through it must
 * be closed before it is destroyed, because they still point at vfs_. The flag and the wrapped
 * file system are static, so only one object may live at a time.
 */
#pragma once

#include <sqlite3.h>

// While it lives, SQLite's default file system is wrapped so that, once Fill() is called, every write
// to a file and every change of its size fails as a full disk does; reading goes on as before.
class FullDisk {
public:
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        wrapped_ = real_;
        // The copy keeps the real entries for the rest, such as deleting files and resolving
        // paths; only opening is replaced.
        vfs_ = *real_;
        vfs_.zName = "morvane-full-disk";
        // SQLite allocates this many bytes for a file, so it must cover both this File and the
        // real one behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = Open;
        // The 1 makes this the default, so connections that name no file system use it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering again makes the real one the default; after unregistering alone, SQLite
        // would choose one itself.
        sqlite3_vfs_register(real_, 1);
        full_ = false;
    }
    // SQLite holds the address of vfs_, so the object must stay where it is.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void Fill() { full_ = true; }
    void Free() { full_ = false; }

private:
    // The wrapped file lies right behind this one in the memory SQLite gives.
    struct File {
        // Must come first: SQLite's pointer to base is cast to File.
        sqlite3_file base;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real(); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_file* real = reinterpret_cast<File*>(file)->Real();
        // The real xOpen gets its own file system, not the copy.
        int result = wrapped_->xOpen(wrapped_, name, real, flags, outFlags);
        // SQLite calls xClose when pMethods is set, even after a failed open, so this follows what
        // the real open left.
        file->pMethods = real->pMethods != nullptr ? &METHODS : nullptr;
        return result;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        return full_ ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return full_ ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
    }
    // Still works on a full disk, so what was written earlier can be synced.
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    // Growing a file ahead of its writes is refused too.
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        if (full_ && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
    // Memory-mapped reading is turned down so that every read goes through Read.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // Success with a null page makes SQLite fall back to xRead.
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    }

    // Entries stand in the order of sqlite3_io_methods. Version 3 tells SQLite that the shared
    // memory and fetch entries are present.
    static constexpr sqlite3_io_methods METHODS = {
        3,        Close,           Read,     Write,   Truncate, Sync,       FileSize,
        Lock,     Unlock,          CheckReservedLock,           FileControl, SectorSize,
        DeviceCharacteristics,     ShmMap,   ShmLock, ShmBarrier, ShmUnmap, Fetch,   Unfetch};

    // Static because the file methods receive only a file, not this object.
    static inline bool full_ = false;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    static inline sqlite3_vfs* wrapped_ = nullptr;
};
