// Settings: the game's options as they are kept between runs, and which
// field of the game each one is. The settings file (SettingsFile) holds one
// "key = value" line per option; what the game writes looks like this:
//
//   music = 2
//   volume = 9
//   swap_speakers = on
//   mouse_speed = 5
//   crosshair = 0
//   popups = on
//
// Every option is one row of the table in Settings.cpp: its key, its range
// (or the words it is written as), whether a new file holds it, and where
// its value lives. A new option is a field here and a row there.
//
// The Options page's options live in the Menu and are written into every new
// file. The display's (scale = sharp|whole, renderer = auto|gl|soft,
// window_multiple = 0..8, fullscreen = on|off) are read once at start; the
// game writes one only when it changed it. Scale and fullscreen are set on
// the second options page too, and live in the Menu while the game runs; a
// renderer that had to fall back to software is kept as soft, so the next
// run does not try the one that failed. The second page's own rows
// (captions = on|off, music_volume = 0..10, attract = on|off: the title
// page's demo) are written only once changed, and so is the pads' rumble =
// on|off.
//
// The controls (Bindings) are rows of their own, written only once changed
// too: `buttons = right-handed|left-handed`, `nests = hold|toggle`, and one
// row per action and device, `key.mine = m` (a KeyName), `pad.fire = a,
// righttrigger` (one or two PadButton names, or none). They come last in
// the file's order.
#pragma once

#include <string>
#include <vector>

#include "files/SettingsFile.h"
#include "input/Action.h"

class Menu;

class Settings {
public:
    static constexpr int VOLUME_MAX = 10;
    static constexpr int MOUSE_SPEED_MIN = 1;   // tenths of a pixel per mickey
    static constexpr int MOUSE_SPEED_MAX = 11;
    static constexpr int CROSSHAIR_COUNT = 10;
    static constexpr const char* FILE_NAME = "settings";

    // The rows, in the file's order.
    enum Row {
        MusicRow,
        VolumeRow,
        SwapRow,
        MouseRow,
        CrosshairRow,
        PopupsRow,
        ScaleRow,
        RendererRow,
        WindowRow,
        FullscreenRow,
        CaptionsRow,
        MusicVolumeRow,
        ButtonsRow,
        NestsRow,
        RumbleRow,
        AttractRow,
        // key.<action> for each Action, then pad.<action> for the first
        // Action::PAD_COUNT.
        KeyRows,
        PadRows = KeyRows + Action::COUNT,
        ROW_COUNT = PadRows + Action::PAD_COUNT
    };

    // One per row, in its order; a switch holds 0 or 1, a word option the
    // index of its word.
    int music;
    int volume;
    int speakersSwapped;
    int mouseSpeed;
    int crosshair;
    int popups;           // the points of each kill shown where it happened
    int scale;            // PictureFit::Mode
    int renderer;         // DisplayOutput::Renderer
    int windowMultiple;   // 0: the largest that fits
    int fullscreen;       // 0: a window
    int captions;         // the announcements also as text
    int musicVolume;      // 0..MusicVolume::MAX
    int buttons;          // 1: left-handed, the mouse's buttons swapped
    int nests;            // 1: the nests' control toggles them
    int rumble;           // a pad's pulse when a defence is destroyed
    int attract;          // the title page plays a demo when left alone
    // Each action's key (its KeyName entry) and pad buttons (PadButton::pair).
    int keyRows[Action::COUNT];
    int padRows[Action::PAD_COUNT];

    // Every option at 0, the display's as a run starts without a settings file.
    Settings();
    // The Menu's options as it holds them now, the display's as above.
    explicit Settings(const Menu& menu);

    // The rows of the file.
    static const SettingsFile& file();
    // The value of `row` spelt `text` (a word or a number in its range).
    static bool read(Row row, const std::string& text, int& out);

    // The Menu's options as it holds them now, over the values in place.
    void readFrom(const Menu& menu);
    // Sets the Menu's options; the display's are read where the display is made.
    void applyTo(Menu& menu) const;
    SettingsFile::Values values() const;
    void take(const SettingsFile::Values& values);

    // Takes every valid line of `text` over the values in place.
    void parse(const std::string& text);
    // What a new file holds: the Menu's options, in the table's order (also
    // what a replay keeps of the options it started with).
    std::string text() const;
    // Bit i set when row i differs from `other`.
    SettingsFile::RowSet differences(const Settings& other) const;
    // `old` (a settings file's text) with the rows of `changed` set to this
    // one's values and every other line as it was; text() when `old` is empty.
    std::string mergedInto(const std::string& old, SettingsFile::RowSet changed) const;
    // Reads `path` over the values in place; false when it cannot be read in full.
    bool load(const std::string& path);
    // Writes the rows of `changed` into `path` (SettingsFile::save).
    bool save(const std::string& path, SettingsFile::RowSet changed, std::string& problem) const;

    // The lines to say for the controls' rows of a file read over `start`
    // (the Menu's start values) into `menu`: each binding the file named
    // wrongly (from `refused`, SettingsStore::refused), and each one two
    // actions shared, which goes back to its start value in the Menu.
    static std::vector<std::string>
    refuseBindings(Menu& menu, const Settings& start,
                   const std::vector<SettingsFile::Refused>& refused);
};
