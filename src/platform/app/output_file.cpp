/*
 * Checks what kind of file a path names and writes to it, either by appending through a descriptor
 * or by replacing the content whole. WriteWholeFile asks OutputPathProblem before it starts, while
 * OpenForAppend examines the descriptor it has just opened. Failures come back as a reason in why.
 */
#include "platform/app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

std::string NotRegular(mode_t mode) { return std::string("it is ") + KindOf(mode) + ", not a regular file"; }

}  // namespace

std::string OutputPathProblem(const std::string& path) {
    if (path.empty()) return "the name is empty";
    struct stat st{};
    // Nothing there (or no way to look): the write itself says what goes wrong.
    if (stat(path.c_str(), &st) != 0) return "";
    return S_ISREG(st.st_mode) ? "" : NotRegular(st.st_mode);
}

int OpenForAppend(const std::string& path, std::string& why) {
    // O_NONBLOCK: a FIFO opens at once (or fails) instead of waiting for a reader.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        // With O_NONBLOCK, opening a FIFO for writing fails with ENXIO while nobody reads from it.
        why = errno == ENXIO    ? "it is a FIFO, not a regular file"
              : errno == EISDIR ? "it is a folder, not a regular file"
                                : std::strerror(errno);
        return -1;
    }
    struct stat st{};
    // Asking the descriptor, not the path, means the answer holds for the file that will be
    // written, even if the name is changed meanwhile. A FIFO that does have a reader is caught
    // here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = fstat(fd, &st) != 0 ? std::strerror(errno) : NotRegular(st.st_mode);
        close(fd);
        return -1;
    }
    // Non-blocking mode was needed only for the open; later writes should wait as usual.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& why) {
    why = OutputPathProblem(path);
    if (!why.empty()) return false;
    // Kept in the target's folder because rename cannot cross file systems; the process id keeps
    // two processes from sharing a temporary.
    const std::string temporary = path + ".part-" + std::to_string(getpid());
    // O_EXCL makes the open fail if the name is taken, so an existing file is not truncated.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    // The flush comes before the rename, so the name moves only to bytes already synced. EINVAL,
    // from files that do not support syncing, is not counted as a failure.
    if (ok && fsync(fd) != 0 && errno != EINVAL) ok = false;
    // Read before close can change errno; EIO stands in if no error was set.
    if (!ok) why = std::strerror(errno ? errno : EIO);
    // Closing can report a late write error, but an earlier reason is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) unlink(temporary.c_str());
    return ok;
}

}  // namespace Platform
