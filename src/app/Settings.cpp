/*
 * Carries the player's options between the Menu and a text file, by way of a Settings object that
 * holds each one as a plain int. ROWS gives a value's spelling and bounds in the file, OWNERS the
 * place in the game of those before the controls, and both follow the order of Settings::Row.
 * Inward, load or parse fills the object and applyTo puts it into the Menu, after which
 * refuseBindings can report the controls that were turned down. Outward, readFrom copies the Menu,
 * differences finds the changed rows, and save writes with that set.
 */
#include "app/Settings.h"

#include <iterator>

#include "app/CommandLine.h"
#include "app/Menu.h"
#include "display/DisplayOutput.h"
#include "display/PictureFit.h"
#include "env/MusicVolume.h"
#include "env/SoundBank.h"
#include "input/Bindings.h"
#include "input/KeyName.h"
#include "input/PadButton.h"
#include "screens/TuneChoice.h"
#include "world/Captions.h"
#include "world/ScorePopups.h"
#include "world/World.h"

namespace {

constexpr const char* HEADING =
    "# Flak Line settings, written by the game when its Options page is left.";

// The spellings of each value of a word option, separated by '|'; the first
// is the one written.
constexpr const char* SWITCH_WORDS[] = {"off|0|no|false", "on|1|yes|true"};
// A word's position is the value it stands for: whole is at 1, and PictureFit::Whole is 1. The
// row's bounds and menu.scaleMode use the enum itself, so the check below has to hold for the file
// and the game to mean the same.
constexpr const char* SCALE_WORDS[] = {"sharp", "whole"};
constexpr const char* RENDERER_WORDS[] = {"auto", "gl", "soft"};
// Position 1 has to stay the left-handed entry, because OWNERS turns a nonzero value into
// bindings.leftHanded. The same goes for toggle in the next table and bindings.nestsToggle.
constexpr const char* BUTTONS_WORDS[] = {"right-handed|right", "left-handed|left"};
constexpr const char* NESTS_WORDS[] = {"hold", "toggle"};
static_assert(PictureFit::Sharp == 0 && PictureFit::Whole == 1, "the scale's words in order");
static_assert(DisplayOutput::Chosen == 0 && DisplayOutput::Gl == 1 && DisplayOutput::Soft == 2,
              "the renderer's words in order");

// The order is the order of the written file, and of Settings::Row. A key
// renamed later keeps its old one as the row's former key, the one place
// that knows it. The controls' words come from the key and pad names'
// tables, so the table is filled as the program starts, before main.
const SettingsFile::Row ROWS[] = {
    {"music", 0, TuneChoice::COUNT - 1, nullptr, true, nullptr},
    {"volume", 0, Settings::VOLUME_MAX, nullptr, true, nullptr},
    {"swap_speakers", 0, 1, SWITCH_WORDS, true, nullptr},
    {"mouse_speed", Settings::MOUSE_SPEED_MIN, Settings::MOUSE_SPEED_MAX, nullptr, true, nullptr},
    {"crosshair", 0, Settings::CROSSHAIR_COUNT - 1, nullptr, true, nullptr},
    {"popups", 0, 1, SWITCH_WORDS, true, nullptr},
    {"scale", PictureFit::Sharp, PictureFit::Whole, SCALE_WORDS, false, nullptr},
    {"renderer", DisplayOutput::Chosen, DisplayOutput::Soft, RENDERER_WORDS, false, nullptr},
    {"window_multiple", 0, CommandLine::WINDOW_MULTIPLE_MAX, nullptr, false, nullptr},
    {"fullscreen", 0, 1, SWITCH_WORDS, false, nullptr},
    {"captions", 0, 1, SWITCH_WORDS, false, nullptr},
    {"music_volume", 0, MusicVolume::MAX, nullptr, false, nullptr},
    {"buttons", 0, 1, BUTTONS_WORDS, false, nullptr},
    {"nests", 0, 1, NESTS_WORDS, false, nullptr},
    {"rumble", 0, 1, SWITCH_WORDS, false, nullptr},
    {"attract", 0, 1, SWITCH_WORDS, false, nullptr},
    {"key.fire", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.nests", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.mine", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.nest", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.cannon", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.sabot", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.pause", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.aim_left", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.aim_right", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.aim_up", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"key.aim_down", 0, KeyName::COUNT - 1, KeyName::words(), false, nullptr},
    {"pad.fire", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
    {"pad.nests", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
    {"pad.mine", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
    {"pad.nest", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
    {"pad.cannon", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
    {"pad.sabot", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
    {"pad.pause", 0, PadButton::PAIR_COUNT - 1, PadButton::pairWords(), false, nullptr},
};
// 16 options, 11 keys and 7 pad pairs make 34 rows. A new option goes before key.fire, with an
// entry at the same place in Settings::Row and in OWNERS; the checks here and after OWNERS stop
// the build when the counts disagree.
constexpr int ROW_COUNT = sizeof ROWS / sizeof ROWS[0];
static_assert(ROW_COUNT == Settings::ROW_COUNT, "one row per Settings::Row");
static_assert(ROW_COUNT <= SettingsFile::MAX_ROWS, "the changed rows are one bit each");
static_assert(Settings::PadRows + Action::PAD_COUNT == Settings::ROW_COUNT,
              "the controls' rows come last");

// This can be constexpr although ROWS is filled at start-up, since it needs no more than the
// table's address and length. For the same reason a static object in another source file must not
// use it while it is being constructed: ROWS may not be filled yet.
constexpr SettingsFile FORMAT(ROWS, ROW_COUNT, HEADING);

// Where each row's value lives in the game. The display's rows are read by
// main when it makes the display; the two the second options page sets live
// in the Menu from then on. The bindings' rows, after these, live in the
// Menu's bindings.
struct Owner {
    // A pointer to member, so that one table serves readFrom, applyTo, values and take, and a new
    // option needs no line of its own in any of them.
    int Settings::*field;
    // Null, together with toMenu, for a row the Menu has no place for; readFrom and applyTo then
    // pass over it.
    int (*fromMenu)(const Menu& menu);
    void (*toMenu)(Menu& menu, int value);
};

// Switches are bools in the game and 0 or 1 here. The setters store the value and do no more:
// setting currentTune starts no tune, and setting scaleMode or fullscreen leaves displayToApply as
// it was. The sound, popup and caption entries go through menu.world, which must exist by then.
const Owner OWNERS[] = {
    {&Settings::music, [](const Menu& menu) { return menu.currentTune; },
     [](Menu& menu, int value) { menu.currentTune = value; }},
    {&Settings::volume, [](const Menu& menu) { return menu.world->soundBank->sfxVolume; },
     [](Menu& menu, int value) { menu.world->soundBank->sfxVolume = value; }},
    {&Settings::speakersSwapped,
     [](const Menu& menu) { return menu.world->soundBank->speakersSwapped ? 1 : 0; },
     [](Menu& menu, int value) { menu.world->soundBank->speakersSwapped = value != 0; }},
    {&Settings::mouseSpeed, [](const Menu& menu) { return menu.mouseSpeed; },
     [](Menu& menu, int value) { menu.mouseSpeed = value; }},
    {&Settings::crosshair, [](const Menu& menu) { return menu.crosshairChoice; },
     [](Menu& menu, int value) { menu.crosshairChoice = value; }},
    {&Settings::popups, [](const Menu& menu) { return menu.world->popups->shown ? 1 : 0; },
     [](Menu& menu, int value) { menu.world->popups->shown = value != 0; }},
    {&Settings::scale, [](const Menu& menu) { return menu.scaleMode; },
     [](Menu& menu, int value) { menu.scaleMode = value; }},
    {&Settings::renderer, nullptr, nullptr},
    {&Settings::windowMultiple, nullptr, nullptr},
    {&Settings::fullscreen, [](const Menu& menu) { return menu.fullscreen ? 1 : 0; },
     [](Menu& menu, int value) { menu.fullscreen = value != 0; }},
    {&Settings::captions, [](const Menu& menu) { return menu.world->captions->shown ? 1 : 0; },
     [](Menu& menu, int value) { menu.world->captions->shown = value != 0; }},
    {&Settings::musicVolume, [](const Menu& menu) { return menu.world->soundBank->musicVolume; },
     [](Menu& menu, int value) { menu.world->soundBank->musicVolume = value; }},
    {&Settings::buttons, [](const Menu& menu) { return menu.bindings.leftHanded ? 1 : 0; },
     [](Menu& menu, int value) { menu.bindings.leftHanded = value != 0; }},
    {&Settings::nests, [](const Menu& menu) { return menu.bindings.nestsToggle ? 1 : 0; },
     [](Menu& menu, int value) { menu.bindings.nestsToggle = value != 0; }},
    {&Settings::rumble, [](const Menu& menu) { return menu.rumble ? 1 : 0; },
     [](Menu& menu, int value) { menu.rumble = value != 0; }},
    {&Settings::attract, [](const Menu& menu) { return menu.attract ? 1 : 0; },
     [](Menu& menu, int value) { menu.attract = value != 0; }},
};
// This compares the number of entries, not their order. Two entries swapped would still build, and
// the music's number would then be written under volume, so keep the order in step with ROWS by
// hand.
static_assert(sizeof OWNERS / sizeof OWNERS[0] == Settings::KeyRows, "one owner per row before");

// Action ids count from 0 in the order of the key rows, and the pad rows repeat the first seven of
// them. Action 2 is therefore key.mine and pad.mine alike, while the four aim actions have a key
// row and no pad row.
Action::Id actionAt(int i)
{
    return static_cast<Action::Id>(i);
}

}   // namespace

Settings::Settings()
    : music(0), volume(0), speakersSwapped(0), mouseSpeed(0), crosshair(0), popups(0),
      scale(PictureFit::Sharp), renderer(DisplayOutput::Chosen), windowMultiple(0), fullscreen(1),
      captions(0), musicVolume(0), buttons(0), nests(0), rumble(0), attract(1), keyRows{}, padRows{}
{}

// The defaults come first because readFrom leaves renderer and windowMultiple alone; without them
// those two would be read uninitialised by values(). A Settings made this way thus holds Chosen
// and 0 there, whatever the display was made with.
Settings::Settings(const Menu& menu) : Settings()
{
    readFrom(menu);
}

const SettingsFile& Settings::file()
{
    return FORMAT;
}

bool Settings::read(Row row, const std::string& text, int& out)
{
    return SettingsFile::read(ROWS[row], text, out);
}

// Overwrites what the Menu knows and keeps the rest, so an object loaded from the file does not
// lose its renderer and window_multiple here.
void Settings::readFrom(const Menu& menu)
{
    for (const Owner& owner : OWNERS)
        if (owner.fromMenu)
            this->*owner.field = owner.fromMenu(menu);
    for (int a = 0; a < Action::COUNT; ++a)
        keyRows[a] = menu.bindings.keyValue(actionAt(a));
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        padRows[a] = menu.bindings.padValue(actionAt(a));
}

void Settings::applyTo(Menu& menu) const
{
    for (const Owner& owner : OWNERS)
        if (owner.toMenu)
            owner.toMenu(menu, this->*owner.field);
    for (int a = 0; a < Action::COUNT; ++a)
        menu.bindings.setKeyValue(actionAt(a), keyRows[a]);
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        menu.bindings.setPadValue(actionAt(a), padRows[a]);
}

// Builds the list in row order: the owners' 16 values at 0 to 15, then the keys from 16, then the
// pad pairs. take reads the same layout back, so the two must change together.
SettingsFile::Values Settings::values() const
{
    SettingsFile::Values values;
    for (const Owner& owner : OWNERS)
        values.push_back(this->*owner.field);
    values.insert(values.end(), std::begin(keyRows), std::end(keyRows));
    values.insert(values.end(), std::begin(padRows), std::end(padRows));
    return values;
}

// Indexes the list without looking at its length, so it has to hold a value for each row, as one
// from values() does.
void Settings::take(const SettingsFile::Values& values)
{
    for (int i = 0; i < KeyRows; ++i)
        this->*OWNERS[i].field = values[i];
    for (int a = 0; a < Action::COUNT; ++a)
        keyRows[a] = values[KeyRows + a];
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        padRows[a] = values[PadRows + a];
}

void Settings::parse(const std::string& text)
{
    // The present values are the starting point, so a row that the parse leaves alone keeps what
    // this object had.
    SettingsFile::Values now = values();
    FORMAT.parse(text, now);
    take(now);
}

std::string Settings::text() const
{
    return FORMAT.text(values(), 0);
}

// The result is a set of row numbers, meant for mergedInto and save. Both sides are flattened by
// values(), so a changed key or pad button counts just as an option does.
SettingsFile::RowSet Settings::differences(const Settings& other) const
{
    return FORMAT.differences(values(), other.values());
}

std::string Settings::mergedInto(const std::string& old, SettingsFile::RowSet changed) const
{
    return FORMAT.mergedInto(old, values(), changed);
}

bool Settings::load(const std::string& path)
{
    SettingsFile::Values now = values();
    const bool whole = FORMAT.load(path, now);
    // Taken whatever load answered: a false result does not mean that this object is unchanged.
    take(now);
    return whole;
}

bool Settings::save(const std::string& path, SettingsFile::RowSet changed,
                    std::string& problem) const
{
    // The caller gets a plain yes or no: a SaveResult other than Done comes back as false.
    return FORMAT.save(path, values(), changed, AtomicFile::FolderLock::WAIT_MS, problem) ==
           AtomicFile::SaveResult::Done;
}

// A control the player meant to bind and that does nothing would puzzle
// them, so each refusal is said; the rest of the file's rows are read as
// quietly as ever.
std::vector<std::string> Settings::refuseBindings(Menu& menu, const Settings& start,
                                                  const std::vector<SettingsFile::Refused>& refused)
{
    std::vector<std::string> said;
    // What the Menu holds now, which the messages give as the value that stays. The file's
    // settings must therefore be applied before this call, and the copy is made before
    // refuseDoubles gets at the bindings.
    const Settings now(menu);
    for (const SettingsFile::Refused& line : refused) {
        // Rows 0 to 15 are the options, whose refusals are passed over; key.fire, row 16, is the
        // first one reported.
        if (line.row < KeyRows)
            continue;
        const SettingsFile::Row& row = ROWS[line.row];
        const char* what =
            line.row < PadRows ? "no key of that name" : "not one or two pad buttons' names";
        // For a key.fire line with the value foo this reads "key.fire = foo refused: no key of
        // that name; key.fire stays ", followed by the present key's written name.
        said.push_back(std::string(row.key) + " = " + line.value + " refused: " + what + "; " +
                       row.key + " stays " + SettingsFile::written(row, now.values()[line.row]));
    }
    // The start settings' controls in the form refuseDoubles takes. Just the keys and pad buttons
    // are filled in; leftHanded and nestsToggle keep what a new Bindings has.
    Bindings startBindings;
    for (int a = 0; a < Action::COUNT; ++a)
        startBindings.setKeyValue(actionAt(a), start.keyRows[a]);
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        startBindings.setPadValue(actionAt(a), start.padRows[a]);
    // Runs over the bindings as a whole, even when refused is empty, since two rows can each be
    // well spelled and still clash. Its lines follow those about unknown names.
    for (const std::string& line : menu.bindings.refuseDoubles(startBindings))
        said.push_back(line);
    return said;
}
