// SettingsStore: one run's side of the settings file. It remembers what the
// run started from (and last saved), so that a save writes only the rows
// this run changed, and whether the file could be read in full at start: a
// file the game could not read in full, or may not write, is never
// replaced. Problems are said once a run, on one line of stderr.
#pragma once

#include <string>
#include <vector>

#include "files/SettingsFile.h"

class SettingsStore {
public:
    // `path` empty: the player has no settings folder, for the reason
    // `noFolder` (said when a save finds nowhere to go).
    SettingsStore(const SettingsFile& format, const std::string& path, const std::string& noFolder);

    // The file's values over `values`, for what must be known before the
    // run's start values are (nothing is remembered).
    void peek(SettingsFile::Values& values) const;
    // Start of a run: the file's values over the start values in `values`.
    // What it leaves there is what later saves compare against.
    void restore(SettingsFile::Values& values);
    // Keeps the rows of `now` that differ from what the run started from,
    // unless nothing did or the file must not be replaced. Without a
    // restore() before, every row written always counts as changed. The
    // folder's lock is asked for during at most `waitMs`; when it is still
    // held then, a save that is not the `lastTry` comes back LockHeld, with
    // nothing written or said, for the caller to try again.
    AtomicFile::SaveResult store(const SettingsFile::Values& now, long long waitMs, bool lastTry);

    const SettingsFile& format;
    std::string path;
    std::string noFolder;
    bool restored;
    SettingsFile::Values baseline;
    // The file could not be read in full at start.
    bool unreadable;
    // The lines restore() refused, for the caller to say what it must.
    std::vector<SettingsFile::Refused> refused;
    bool warned;

private:
    void warnOnce(const std::string& line);
};
