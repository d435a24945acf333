// Settings: the options of the Options page as they are kept between runs,
// in a small "key = value" text file in the player's settings folder:
//
//   music = 2
//   volume = 9
//   swap_speakers = on
//   mouse_speed = 5
//   crosshair = 0
//   scale = sharp
//
// The file is the player's to edit, so reading is forgiving: a key that is
// missing, unknown, repeated wrongly or out of range keeps the value the game
// starts with, one key at a time. Writing replaces the whole file at once.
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

    int music;
    int volume;
    bool speakersSwapped;
    int mouseSpeed;
    int crosshair;
    // scale = whole: the picture only at whole multiples. Set by the player
    // in the file alone, so it is carried over when the Options are stored.
    bool wholeScale;

    // The values a Menu holds now.
    explicit Settings(const Menu& menu);

    // Takes every valid line of `text` over the values in place.
    void parse(const std::string& text);
    std::string text() const;
    void applyTo(Menu& menu) const;

    // Reads `path` over the values in place; false when it cannot be read.
    bool load(const std::string& path);
    // Replaces `path` through a temporary file in the same folder, so a
    // crash mid-write keeps the old file. False when it could not.
    bool save(const std::string& path) const;

    // The settings file of the current user; empty without a settings folder.
    static std::string file();
    // The file's scale, read before there is a Menu.
    static bool keptWholeScale();
    // Start of a run: the Menu's start values, overridden by the file's.
    static void restore(Menu& menu);
    // Keeps the Menu's options for the next run, unless the Menu must not
    // write the player's files.
    static void store(const Menu& menu);
};
