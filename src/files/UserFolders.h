// UserFolders: where the player's own files live, following the XDG base
// directory rules: $XDG_DATA_HOME/flakline (else ~/.local/share/flakline) for
// data the game makes, $XDG_CONFIG_HOME/flakline (else ~/.config/flakline) for
// settings. A relative XDG variable is ignored, as the rules ask, so a
// variable set from outside cannot point the game's writes at the working
// folder.
//
// The screenshots go to the desktop's pictures folder, which the XDG user
// folders name: $XDG_PICTURES_DIR when it is set, else the XDG_PICTURES_DIR
// line of user-dirs.dirs in the settings base folder (a desktop in another
// language keeps its pictures under another name than ~/Pictures), else
// ~/Pictures; a relative value is ignored there too.
#pragma once

#include <string>

class UserFolders {
public:
    // The game's data folder; empty when neither the variable nor HOME is usable.
    static std::string data();
    // The game's settings folder; empty when neither the variable nor HOME is usable.
    static std::string config();
    // The game's folder in the pictures folder; empty when none is usable.
    static std::string pictures();
    // The pictures folder a user-dirs.dirs file's `text` names, for the
    // player's `home`: its last XDG_PICTURES_DIR line whose value is
    // "$HOME/..." (or "$HOME") or an absolute path, in double quotes, a
    // backslash taking the next character as it is. Empty when no line
    // names a usable one (a relative value, or $HOME with a relative home).
    static std::string picturesIn(const std::string& text, const std::string& home);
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
