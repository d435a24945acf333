// Settings: the options of the Options page as they are kept between runs,
// in a small "key = value" text file in the player's settings folder:
//
//   music = 2
//   volume = 9
//   swap_speakers = on
//   mouse_speed = 5
//   crosshair = 0
//   popups = on
//   scale = sharp
//
// Every option is one row of the table in Settings.cpp: its key, its range
// (or the words it is written as) and how it is read from and applied to
// the Menu. A new option is a field here and a row there.
//
// The file is the player's to edit, so reading is forgiving: a key that is
// missing, unknown, repeated wrongly or out of range keeps the value the game
// starts with, one key at a time. Writing is careful, because two copies of
// the game may share the file and a newer game may keep keys this one does
// not know: only the options this run changed are written, into the file as
// it is at that moment (re-read under a lock), every other line kept as it
// stands. A file the game could not read in full, or may not write, is
// never replaced.
#pragma once

#include <string>

class Menu;

class Settings {
public:
    static constexpr int VOLUME_MAX = 10;
    static constexpr int MOUSE_SPEED_MIN = 1;   // tenths of a pixel per mickey
    static constexpr int MOUSE_SPEED_MAX = 11;
    static constexpr int CROSSHAIR_COUNT = 10;
    static constexpr const char* FILE_NAME = "settings";
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;   // far beyond any real settings file

    // One per row of the table, in its order; a switch holds 0 or 1, a
    // word option the index of its word.
    int music;
    int volume;
    int speakersSwapped;
    int mouseSpeed;
    int crosshair;
    int popups;   // the points of each kill shown where it happened

    // The values a Menu holds now.
    explicit Settings(const Menu& menu);

    // Takes every valid line of `text` over the values in place.
    void parse(const std::string& text);
    // Every option, in the table's order.
    std::string text() const;
    void applyTo(Menu& menu) const;
    // Bit i set when option i of the table differs from `other`.
    unsigned differences(const Settings& other) const;
    // `old` (a settings file's text) with the options of `changed` set to
    // this one's values and every other line as it was; the whole text()
    // when `old` is empty.
    std::string mergedInto(const std::string& old, unsigned changed) const;

    // Reads `path` over the values in place; false when it cannot be read
    // in full (then whatever could be read is taken).
    bool load(const std::string& path);
    // Writes the options of `changed` into `path`, re-reading it under a
    // lock on its folder. False, with the file left as it was and `problem`
    // set, when it could not, or when the file may not be replaced.
    bool save(const std::string& path, unsigned changed, std::string& problem) const;

    // The settings file of the current user; empty without a settings folder.
    static std::string file();
    // The file's scale, read before there is a Menu.
    static bool keptWholeScale();
    // Start of a run: the Menu's start values, overridden by the file's.
    // What it leaves in the Menu is what later saves compare against.
    static void restore(Menu& menu);
    // The Options page was left: the options are saved between frames, never
    // inside a tick.
    static void markChanged();
    // Between frames: saves when markChanged() was called since the last save.
    static void storeIfMarked(const Menu& menu);
    // Keeps the options this run changed for the next run, unless the Menu
    // must not write the player's files or nothing changed.
    static void store(const Menu& menu);
};
