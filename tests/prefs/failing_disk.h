#pragma once
// A disk that can be made to fail on demand, for the store's tests: an SQLite
// file system layered over the real one that, while a fault is set, refuses to
// grow anything (SQLITE_FULL, as a full disk does), or fails writes and
// the WAL index with an I/O error. Installed as the default for the test's
// lifetime, so the store under test uses it without knowing. Reads always
// work: what is on the disk stays readable, as on a real full disk.
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace PrefsTest {

enum class DiskFault { None, Full, IoError };

class FailingDisk {
public:
    FailingDisk() {
        Real() = sqlite3_vfs_find(nullptr);
        Vfs() = *Real();
        Vfs().zName = "failing-disk";
        Vfs().szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        Vfs().xOpen = Open;
        sqlite3_vfs_register(&Vfs(), 1);
    }
    ~FailingDisk() {
        Fault() = DiskFault::None;
        sqlite3_vfs_unregister(&Vfs());
        sqlite3_vfs_register(Real(), 1);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    static void Set(DiskFault fault) { Fault() = fault; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // the real file, right after this struct
    };

    static DiskFault& Fault() {
        static DiskFault fault = DiskFault::None;
        return fault;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_vfs& Vfs() {
        static sqlite3_vfs vfs{};
        return vfs;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Failing() { return Fault() != DiskFault::None; }
    // What the kernel says, as SQLite then reports it.
    static int Code() {
        errno = Fault() == DiskFault::Full ? ENOSPC : EIO;
        return Fault() == DiskFault::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }

    static int Close(sqlite3_file* f) { return R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK; }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return R(f)->pMethods->xRead(R(f), p, n, o);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        if (Failing()) return Code();
        return R(f)->pMethods->xWrite(R(f), p, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Failing()) return Code();
        return R(f)->pMethods->xTruncate(R(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
    static int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
    // The WAL index lives in "-shm": making or growing it is what a nearly full disk refuses first.
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
        if (Failing()) {
            errno = Fault() == DiskFault::Full ? ENOSPC : EIO;
            return SQLITE_IOERR_SHMSIZE;
        }
        return R(f)->pMethods->xShmMap(R(f), region, size, extend, p);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        *p = nullptr;  // no memory mapping: every read goes through Read
        (void)f, (void)o, (void)n;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods* Methods() {
        static const sqlite3_io_methods methods = {
            3,         Close,        Read,       Write,    Truncate,   Sync,    FileSize,
            Lock,      Unlock,       CheckReservedLock,    FileControl, SectorSize, DeviceCharacteristics,
            ShmMap,    ShmLock,      ShmBarrier, ShmUnmap, Fetch,      Unfetch,
        };
        return &methods;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
        file->base.pMethods = nullptr;
        const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
        if (rc == SQLITE_OK && file->real->pMethods) file->base.pMethods = Methods();
        return rc;
    }
};

}  // namespace PrefsTest
