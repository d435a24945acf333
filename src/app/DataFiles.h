// DataFiles: the list of every file the game reads at start (pictures, tunes
// and sound effects) and a check that each one is there and looks like what
// its name says. The loaders do not test what they load, so the program runs
// this check before it builds anything and names the first file that fails,
// instead of crashing on a missing picture later.
#pragma once

class DataFiles {
public:
    static constexpr int COUNT = 136;

    // Relative to the game folder, with '/' between folder and file.
    static const char* const NAMES[COUNT];

    // The first listed file below `folder` that is missing, unreadable or
    // damaged, or nullptr when all are fine. `reason`, when given, receives
    // why (FileHeaders::CANNOT_OPEN for a file that does not open).
    static const char* firstMissing(const char* folder, const char** reason = nullptr);

    // True when `path` is a regular file whose header the loader of its kind
    // can take (see FileHeaders).
    static bool readable(const char* path);
};
