// Paths: every folder this run reads from or writes to, worked out once at
// start-up from where the program lies and from the environment as it is
// then, and handed to the code that opens the files. Nothing else asks the
// environment or /proc where a file goes.
//
// The game folder holds the program; its data folder is the game folder
// itself when the data stands beside the program (the portable layout), else
// the installed data folder (GameFolders). The player's folders follow the
// XDG rules (UserFolders); each is empty when neither its variable nor HOME
// is usable, with the reason beside it for a message.
#pragma once

#include <string>

class Paths {
public:
    // The name of the last run's replay in the replays folder.
    static constexpr const char* LAST_REPLAY = "last.flr";

    std::string gameFolder;   // the program's own folder
    std::string data;         // the data folder, the working folder once entered
    bool installed;           // the data lies in the installed layout's share folder
    // The game's own table may be written (a portable folder the player owns).
    bool gameTableWritable;
    std::string config;   // the player's settings folder
    std::string configProblem;
    std::string playerData;   // the player's data folder (high scores, replays)
    std::string playerDataProblem;
    std::string pictures;   // where F12's screenshots go; empty without one
    std::string replays;    // the replays folder in the player's data folder

    // The folders of a program in `gameFolder`, for the environment as it is now.
    static Paths of(const std::string& gameFolder);
    // The running program's folder (from /proc/self/exe); empty when it
    // cannot be told.
    static std::string programFolder();

    // The settings file; empty without a settings folder.
    std::string settingsFile() const;
    // The player's own pad mappings, gamecontrollerdb.txt; empty without a
    // settings folder.
    std::string padMappingFile() const;
    // The file the high-score table is kept in (GameFolders::tableFile);
    // empty without a folder for it.
    std::string highScoreFile() const;
    // The table to read at start: the kept table once it exists, else the
    // game's own, which seeds a player's first table.
    std::string highScoreSource() const;
    // The replay of an ordinary run without --record; empty without a
    // player's data folder.
    std::string lastReplay() const;
    // The figures of the last game played, beside the replays; empty
    // without a player's data folder.
    std::string lastGameFile() const;
};
