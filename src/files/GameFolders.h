// GameFolders: where this copy of the game finds its data and where it keeps
// the player's high scores.
//
// The game runs from two layouts. The portable folder holds the program
// beside its Menues/, Textures/ and sounds/ folders and keeps its high scores
// in Menues/high.txt, as it always has. An installed game (the program in
// <prefix>/games, the data in <prefix>/share/games/flakline) cannot write to
// its data folder, so every player's table lives in the player's own data
// folder, starting from the table the game was installed with.
#pragma once

#include <string>

class GameFolders {
public:
    // The installed data folder, relative to the program's folder.
    static constexpr const char* INSTALLED_DATA = "../share/games/flakline";
    // The game's own table, relative to the game folder.
    static constexpr const char* GAME_TABLE = "Menues/high.txt";

    // The data folder for a program in `programFolder`: the folder itself
    // when it holds the game's folders, else the installed data folder when
    // that does, else the program's folder (whose missing files the start-up
    // check then names).
    static std::string dataFolder(const std::string& programFolder);

    // Makes the data folder of the running program the working folder, so
    // every data file is named relative to it, and remembers the layout.
    // False when the program's own folder cannot be told.
    static bool enter();
    // The same for a program in `programFolder`.
    static bool enter(const std::string& programFolder);
    // True once enter() found the installed layout.
    static bool installed();

    // The file the table is kept in: the game's own table in a portable
    // folder that can be written, else high.txt in `playerFolder`; empty when
    // there is no player folder either.
    static std::string tableFile(bool installedGame, bool gameFolderWritable,
                                 const std::string& playerFolder);
    // tableFile() for the running game and the current user.
    static std::string highScoreFile();
    // The table to read at start: the kept table once it exists, else the
    // game's own, which seeds a player's first table.
    static std::string highScoreSource();
    // Makes the folder of highScoreFile(). False, with one line on stderr for
    // the run, when it cannot be made: the table then stays in memory.
    static bool prepareHighScoreFile(const std::string& path);
};
