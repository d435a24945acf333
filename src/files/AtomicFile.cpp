#include "files/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ShutdownSignals.h"

namespace {

constexpr size_t RANDOM_CHARS = 6;          // what mkstemp fills in
constexpr int MAX_FREE_NAME_TRIES = 1000;   // names asked of nameFor before giving up
constexpr long long NS_PER_MS = 1'000'000;

std::string nameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes says nothing in errno; a full disk is
            // the likely reason.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's own entry list is on disk.
// A folder that cannot be opened or synced (some file systems refuse) does
// not undo a rename that has happened.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// The name of the target whose temporary file `entry` is: `<target>` and
// the mark and mkstemp's characters. False for any other name.
bool temporaryTarget(const std::string& entry, std::string& target)
{
    const std::string mark = AtomicFile::TEMPORARY_MARK;
    if (entry.size() <= mark.size() + RANDOM_CHARS)
        return false;
    const size_t markAt = entry.size() - RANDOM_CHARS - mark.size();
    if (entry.compare(markAt, mark.size(), mark))
        return false;
    for (size_t i = markAt + mark.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric)
            return false;
    }
    target = entry.substr(0, markAt);
    return true;
}

// Gives the file `from` the name `to` unless something of any kind (a file,
// a folder, a FIFO, a link, even a dangling one) already has it: false with
// errno EEXIST then. A file system that cannot rename without replacing
// (some network ones) still has link(), which refuses a taken name as
// atomically; the temporary name then goes.
bool claimName(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

// Opened without following a link and without blocking, and removed only
// while this process holds its lock: a writer that is still alive holds it.
bool removeIfStale(int folder, const char* entry, time_t now)
{
    struct stat info;
    if (fstatat(folder, entry, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != getuid() || now - info.st_mtime < AtomicFile::LEFTOVER_AGE)
        return false;
    const int fd = openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened;
    if (fstat(fd, &opened) == 0 && opened.st_ino == info.st_ino && opened.st_dev == info.st_dev &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = unlinkat(folder, entry, 0) == 0;
    close(fd);
    return removed;
}

}   // namespace

// A blocking flock would wait for as long as the holder likes, and with
// the game's restarting signal handlers not even a shutdown signal would end
// the wait. The sleep between tries is cut short by a signal, and the flag is
// read after every one.
AtomicFile::FolderLock::FolderLock(const std::string& folder, long long waitMs)
    : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), granted(true)
{
    if (fd < 0)
        return;
    const long long giveUpMs = nowMs() + waitMs;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        if (ShutdownSignals::received() != 0 || nowMs() >= giveUpMs) {
            granted = false;
            return;
        }
        const timespec pause = {0, RETRY_MS * NS_PER_MS};
        nanosleep(&pause, nullptr);
    }
}

long long AtomicFile::FolderLock::nowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / NS_PER_MS;
}

bool AtomicFile::FolderLock::refused() const
{
    return !granted;
}

AtomicFile::FolderLock::~FolderLock()
{
    if (fd >= 0)
        close(fd);
}

std::string AtomicFile::folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

AtomicFile::AtomicFile() : path(), temporary(), fd(-1) {}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (fd < 0)
        return;
    unlink(temporary.c_str());
    close(fd);
    fd = -1;
    temporary.clear();
}

bool AtomicFile::isOpen() const
{
    return fd >= 0;
}

const std::string& AtomicFile::target() const
{
    return path;
}

bool AtomicFile::open(const std::string& target, std::string& problem)
{
    discard();
    // A link to a plain file is replaced by the new file, as rename does; a
    // FIFO, device or folder (or a link to one) is the player's, not ours.
    struct stat old;
    if (stat(target.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
        path = target;
        problem = "it exists and is not a regular file";
        return false;
    }
    return makeTemporary(target, problem);
}

bool AtomicFile::openNew(const std::string& target, std::string& problem)
{
    discard();
    return makeTemporary(target, problem);
}

bool AtomicFile::makeTemporary(const std::string& target, std::string& problem)
{
    path = target;
    std::string name = target + TEMPORARY_MARK + std::string(RANDOM_CHARS, 'X');
    const int made = mkostemp(&name[0], O_CLOEXEC);
    if (made < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // Nobody else knows the name yet, so the lock is always granted; it
    // tells the start-up sweep of another copy that this file is alive.
    flock(made, LOCK_EX | LOCK_NB);
    fd = made;
    temporary = name;
    return true;
}

bool AtomicFile::writeOut(const std::string& bytes, mode_t mode)
{
    // The file is truncated first: a caller may have opened it long ago.
    bool ok = ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0;
    ok = ok && fchmod(fd, mode) == 0;
    ok = ok && writeAll(fd, bytes);
    // On disk before the rename, so a crash leaves the old file or the new.
    return ok && fsync(fd) == 0;
}

void AtomicFile::closeCommitted()
{
    close(fd);
    fd = -1;
    temporary.clear();
    syncFolder(folderOf(path));
}

bool AtomicFile::commit(const std::string& bytes, mode_t mode, std::string& problem)
{
    if (fd < 0) {
        problem = "no temporary file";
        return false;
    }
    if (!writeOut(bytes, mode) || rename(temporary.c_str(), path.c_str()) != 0) {
        problem = std::strerror(errno);
        discard();
        return false;
    }
    closeCommitted();
    return true;
}

bool AtomicFile::commitNew(const std::string& bytes, mode_t mode,
                           const std::function<std::string(int)>& nameFor, std::string& claimed,
                           std::string& problem)
{
    if (fd < 0) {
        problem = "no temporary file";
        return false;
    }
    if (!writeOut(bytes, mode)) {
        problem = std::strerror(errno);
        discard();
        return false;
    }
    int failure = EEXIST;
    for (int attempt = 0; attempt < MAX_FREE_NAME_TRIES && failure == EEXIST; ++attempt) {
        const std::string name = nameFor(attempt);
        if (claimName(temporary, name)) {
            path = name;
            claimed = name;
            closeCommitted();
            return true;
        }
        failure = errno;
    }
    problem = failure == EEXIST ? "every name is taken" : std::strerror(failure);
    discard();
    return false;
}

bool AtomicFile::replace(const std::string& path, const std::string& bytes, mode_t mode,
                         std::string& problem)
{
    AtomicFile file;
    return file.open(path, problem) && file.commit(bytes, mode, problem);
}

mode_t AtomicFile::modeFor(const std::string& path)
{
    struct stat old;
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool AtomicFile::playerMayReplace(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && (info.st_mode & S_IRUSR) && (info.st_mode & S_IWUSR) &&
           access(path.c_str(), R_OK | W_OK) == 0;
}

int AtomicFile::removeLeftovers(const std::vector<std::string>& targets)
{
    int removed = 0;
    for (const std::string& target : targets) {
        if (target.empty())
            continue;
        const std::string name = nameOf(target);
        removed += removeLeftoversIn(folderOf(target),
                                     [&name](const std::string& of) { return of == name; });
    }
    return removed;
}

int AtomicFile::removeLeftoversIn(const std::string& path,
                                  const std::function<bool(const std::string&)>& ours)
{
    if (path.empty())
        return 0;
    const time_t now = std::time(nullptr);
    // O_NOFOLLOW: a folder that is itself a link is left alone.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return 0;
    int removed = 0;
    DIR* entries = fdopendir(dup(folder));
    if (entries) {
        std::string target;
        while (const dirent* entry = readdir(entries))
            if (temporaryTarget(entry->d_name, target) && ours(target) &&
                removeIfStale(folder, entry->d_name, now))
                ++removed;
        closedir(entries);
    }
    close(folder);
    return removed;
}
