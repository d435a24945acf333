// AtomicFile: the one way the game writes a file of its own (the settings,
// the high-score table, a replay, a screenshot), so that a crash, a kill or a full disk at
// any moment leaves either the old file or the new one, never a torn one.
//
// The bytes go to a temporary file made with mkstemp in the target's folder
// (O_CREAT | O_EXCL: a link or FIFO planted under any name is never opened),
// which is given its mode, written whole, flushed to disk and renamed over
// the target; the folder is flushed too, so the rename itself survives a
// power cut. On any failure the temporary file is removed and the target is
// as it was. A file that must never replace another is given the first free
// of its names instead (openNew, commitNew).
//
// A temporary file is named `<target>.flaktmp-XXXXXX` and holds an advisory
// lock while it lives, so the start-up sweep (removeLeftovers) can tell one
// that a killed run left behind from one another copy of the game is still
// writing.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class AtomicFile {
public:
    // What a save under a folder lock came to: done (written, or nothing to
    // write), held back by the lock (nothing written and nothing said: the
    // caller may try again later), or failed (said on stderr, or handed back
    // as a problem for the caller to say).
    enum class SaveResult { Done, LockHeld, Failed };

    // Holds an advisory lock (flock) on a folder while it lives, so two
    // copies of the game take turns at re-reading a file in it and replacing
    // it; the file itself cannot carry the lock, as every replacement is a
    // new file. A folder that cannot be opened is not locked.
    //
    // The lock is asked for without blocking, and asked again for a bounded
    // time if the caller can wait: another copy of the game holds it for a
    // few milliseconds, but any other program may hold it for good. A save
    // between two frames asks once, and asks again after the next frames
    // (GameServices); only a save after the last frame waits here. A
    // shutdown signal ends the wait at once.
    class FolderLock {
    public:
        // The problem a save names when the lock was not granted.
        static constexpr const char* REFUSED = "another program holds the lock on its folder";
        // How long a save may try for the lock in all. Another copy of the
        // game holds it while it re-reads and replaces one small file: a
        // read, a write and two fsyncs, milliseconds on a working disk and a
        // few hundred on a slow or busy one. A second leaves such a writer
        // room several times over; a program holding the lock for good then
        // costs the save its message, and the game nothing.
        static constexpr long long WAIT_MS = 1000;
        // Between two tries of a wait: a writer of the game is let in soon
        // after it finishes, and a hundred tries cost nothing.
        static constexpr long RETRY_MS = 10;

        // Tries for the lock on `folder` every RETRY_MS for at most
        // `waitMs`; 0 tries once, without waiting.
        FolderLock(const std::string& folder, long long waitMs);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

        // Another program held the lock for all of the wait, or a shutdown
        // signal came first: the folder's files must be left alone.
        bool refused() const;
        // The clock the waits are measured on: milliseconds, monotonic.
        static long long nowMs();

    private:
        int fd;
        bool granted;
    };

    static constexpr const char* TEMPORARY_MARK = ".flaktmp-";
    static constexpr int LEFTOVER_AGE = 60;   // seconds before a stray temporary file is removed

    AtomicFile();
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file for `path` now, so that a target in a missing
    // folder, or one that exists and is not a regular file, is refused before
    // anything is written. False with `problem` set.
    bool open(const std::string& path, std::string& problem);
    // Writes `bytes` into the opened temporary file with `mode` and renames it
    // over the target. False with `problem` set; the target is untouched then.
    bool commit(const std::string& bytes, mode_t mode, std::string& problem);
    // For a file that never replaces another (a screenshot, a best replay):
    // the temporary file is made beside `path` whatever stands at `path`
    // itself, and commitNew() writes it as commit() does and gives it the
    // first of nameFor(0), nameFor(1), ... that nothing holds, each name
    // claimed atomically (renameat2 with RENAME_NOREPLACE, or link() where
    // the file system lacks it), so two writers of one name each keep their
    // file and nothing standing under a name is ever replaced or written
    // through. The name taken is in `claimed`; false with `problem` set, and
    // no file left, when no name could be had.
    bool openNew(const std::string& path, std::string& problem);
    bool commitNew(const std::string& bytes, mode_t mode,
                   const std::function<std::string(int)>& nameFor, std::string& claimed,
                   std::string& problem);
    bool isOpen() const;
    const std::string& target() const;

    // The folder a file named `path` is in ("." for a bare name).
    static std::string folderOf(const std::string& path);
    // open() and commit() in one.
    static bool replace(const std::string& path, const std::string& bytes, mode_t mode,
                        std::string& problem);
    // The mode a replacement of `path` keeps: the old file's, or what the
    // player's umask gives a new file.
    static mode_t modeFor(const std::string& path);
    // False when `path` exists and is not a regular file the player may
    // read and write. Root passes every access() test, so the owner's
    // permission bits count as well: a file its owner made read-only or
    // unreadable stays as it is.
    static bool playerMayReplace(const std::string& path);
    // Removes the temporary files of these targets (each `<target>.flaktmp-`
    // and six characters) that are regular files of this user, older than
    // LEFTOVER_AGE and not locked by a live writer. Links are never followed
    // or removed. Returns how many were removed.
    static int removeLeftovers(const std::vector<std::string>& targets);
    // The same in `folder` for files whose names vary (screenshots, best
    // replays): the temporary files of every target name that `ours`
    // accepts.
    static int removeLeftoversIn(const std::string& folder,
                                 const std::function<bool(const std::string&)>& ours);

private:
    bool makeTemporary(const std::string& target, std::string& problem);
    bool writeOut(const std::string& bytes, mode_t mode);
    void closeCommitted();
    void discard();

    std::string path;
    std::string temporary;
    int fd;
};
