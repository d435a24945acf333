/*
 * Carries option values between a run and its file by way of SettingsFile's load, differences and
 * save. restore() fixes the baseline, and store() compares against it and moves it forward after
 * each good save. The `unreadable` flag set by restore() turns later saves into no-ops.
 */
#include "files/SettingsStore.h"

#include <cstdio>
#include <sys/stat.h>

#include "files/AtomicFile.h"
#include "files/UserFolders.h"

SettingsStore::SettingsStore(const SettingsFile& format, const std::string& path,
                             const std::string& noFolder)
    : format(format), path(path), noFolder(noFolder), restored(false), baseline(),
      unreadable(false), refused(), warned(false)
{}

void SettingsStore::warnOnce(const std::string& line)
{
    if (warned)
        return;
    std::fprintf(stderr, "flakline: %s\n", line.c_str());
    warned = true;
}

void SettingsStore::peek(SettingsFile::Values& values) const
{
    if (!path.empty())
        format.load(path, values);
}

void SettingsStore::restore(SettingsFile::Values& values)
{
    unreadable = false;
    warned = false;
    refused.clear();
    struct stat info;
    // lstat also finds a symlink whose target is gone, so such a path counts as a file that failed
    // to load. A path with nothing there is no failure, and a later save may create it.
    const bool exists = !path.empty() && lstat(path.c_str(), &info) == 0;
    if (exists && !format.load(path, values, &refused)) {
        unreadable = true;
        warnOnce("cannot read all of the settings file " + path +
                 "; this run starts from what it could read and never replaces it");
    }
    baseline = values;
    restored = true;
}

AtomicFile::SaveResult SettingsStore::store(const SettingsFile::Values& now, long long waitMs,
                                            bool lastTry)
{
    using Result = AtomicFile::SaveResult;
    SettingsFile::RowSet changed = 0;
    if (restored) {
        changed = format.differences(now, baseline);
    } else {
        for (int i = 0; i < format.count; ++i)
            if (format.rows[i].alwaysWritten)
                changed |= SettingsFile::RowSet{1} << i;
    }
    // Done tells the caller that nothing is left to retry, for an unreadable file too.
    if (changed == 0 || unreadable)
        return Result::Done;
    if (path.empty()) {
        warnOnce("no settings folder (" + noFolder + "); the options are kept for this run only");
        return Result::Failed;
    }
    std::string problem;
    Result saved = Result::Failed;
    if (UserFolders::create(AtomicFile::folderOf(path), problem))
        saved = format.save(path, now, changed, waitMs, problem);
    // Returns ahead of the warning, which could be said only once; the baseline is untouched, so
    // the next try finds the same rows.
    if (saved == Result::LockHeld && !lastTry)
        return saved;
    if (saved != Result::Done) {
        warnOnce("cannot write the settings file " + path + " (" + problem +
                 "); the options are kept for this run only");
        return Result::Failed;
    }
    baseline = now;
    restored = true;
    return saved;
}
