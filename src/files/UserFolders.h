// UserFolders: where the player's own files live, following the XDG base
// directory rules: $XDG_DATA_HOME/flakline (else ~/.local/share/flakline) for
// data the game makes, $XDG_CONFIG_HOME/flakline (else ~/.config/flakline) for
// settings. A relative XDG variable is ignored, as the rules ask, so a
// variable set from outside cannot point the game's writes at the working
// folder.
#pragma once

#include <string>

class UserFolders {
public:
    // The game's data folder; empty when neither the variable nor HOME is usable.
    static std::string data();
    // The game's settings folder; empty when neither the variable nor HOME is usable.
    static std::string config();
    // Creates `path` and any missing parents (new folders 0700). True when
    // the folder exists afterwards. A path longer than PATH_MAX is refused
    // before any folder is made, so it leaves no half-made chain behind.
    static bool create(const std::string& path);
    // The same, with what went wrong in `problem`.
    static bool create(const std::string& path, std::string& problem);
    // Why there is no folder from `variable` (XDG_DATA_HOME or
    // XDG_CONFIG_HOME) and HOME, for a message: "HOME is not set", ...
    static std::string problem(const char* variable);
};
