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

class Paths;

class GameFolders {
public:
    // The installed data folder, relative to the program's folder.
    static constexpr const char* INSTALLED_DATA = "../share/games/flakline";
    static constexpr const char* MENU_FOLDER = "Menues";   // every data folder has it
    // The game's own table, relative to the game folder.
    static constexpr const char* GAME_TABLE = "Menues/high.txt";

    // The data folder for a program in `programFolder`: the folder itself
    // when it holds the game's folders, else the installed data folder when
    // that does, else the program's folder (whose missing files the start-up
    // check then names).
    static std::string dataFolder(const std::string& programFolder);

    // Makes the data folder the working folder, so every data file is named
    // relative to it. False, with the reason on stderr, when it cannot.
    static bool enter(const Paths& paths);

    // The file the table is kept in: the game's own table in a portable
    // folder that can be written, else high.txt in `playerFolder`; empty when
    // there is no player folder either.
    static std::string tableFile(bool installedGame, bool gameFolderWritable,
                                 const std::string& playerFolder);
    // Makes the folder of `path` (Paths::highScoreFile). False, with what
    // went wrong in `problem`, when it cannot be made: the table then stays
    // in memory.
    static bool prepareHighScoreFile(const std::string& path, const Paths& paths,
                                     std::string& problem);
};
