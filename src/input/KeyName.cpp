/*
 * Turns key codes into settings-row entries and names and back, all from one list, ENTRIES. Two
 * tables are derived from it at compile time: WORDS holds just the spellings, as a settings row
 * takes them, and PLACES leads from a key code back to its entry. Lookups index these tables
 * directly, so no call searches the list. Entry 0 stands for no key, and a key code that is not
 * listed ends up there.
 */
#include "input/KeyName.h"

#include <allegro.h>

namespace {

struct Entry {
    int code;
    const char* spellings;
};

// The order is the settings row's: a key's value in the file is its place
// here, so never reorder, only append.
constexpr Entry ENTRIES[] = {
    {0, "none"},
    {KEY_A, "a|A"},
    {KEY_B, "b|B"},
    {KEY_C, "c|C"},
    {KEY_D, "d|D"},
    {KEY_E, "e|E"},
    {KEY_F, "f|F"},
    {KEY_G, "g|G"},
    {KEY_H, "h|H"},
    {KEY_I, "i|I"},
    {KEY_J, "j|J"},
    {KEY_K, "k|K"},
    {KEY_L, "l|L"},
    {KEY_M, "m|M"},
    {KEY_N, "n|N"},
    {KEY_O, "o|O"},
    {KEY_P, "p|P"},
    {KEY_Q, "q|Q"},
    {KEY_R, "r|R"},
    {KEY_S, "s|S"},
    {KEY_T, "t|T"},
    {KEY_U, "u|U"},
    {KEY_V, "v|V"},
    {KEY_W, "w|W"},
    {KEY_X, "x|X"},
    {KEY_Y, "y|Y"},
    {KEY_Z, "z|Z"},
    {KEY_0, "0"},
    {KEY_1, "1"},
    {KEY_2, "2"},
    {KEY_3, "3"},
    {KEY_4, "4"},
    {KEY_5, "5"},
    {KEY_6, "6"},
    {KEY_7, "7"},
    {KEY_8, "8"},
    {KEY_9, "9"},
    {KEY_SPACE, "space"},
    {KEY_TAB, "tab"},
    {KEY_ENTER, "enter|return"},
    {KEY_ESC, "esc|escape"},
    {KEY_BACKSPACE, "backspace"},
    {KEY_F1, "f1|F1"},
    {KEY_F2, "f2|F2"},
    {KEY_F3, "f3|F3"},
    {KEY_F4, "f4|F4"},
    {KEY_F5, "f5|F5"},
    {KEY_F6, "f6|F6"},
    {KEY_F7, "f7|F7"},
    {KEY_F8, "f8|F8"},
    {KEY_F9, "f9|F9"},
    {KEY_F10, "f10|F10"},
    {KEY_LEFT, "left"},
    {KEY_RIGHT, "right"},
    {KEY_UP, "up"},
    {KEY_DOWN, "down"},
    {KEY_INSERT, "insert"},
    {KEY_DEL, "delete|del"},
    {KEY_HOME, "home"},
    {KEY_END, "end"},
    {KEY_PGUP, "pageup|pgup"},
    {KEY_PGDN, "pagedown|pgdn"},
    {KEY_LSHIFT, "lshift"},
    {KEY_RSHIFT, "rshift"},
    {KEY_LCONTROL, "lctrl"},
    {KEY_RCONTROL, "rctrl"},
    {KEY_ALT, "alt"},
    {KEY_ALTGR, "altgr"},
    {KEY_MINUS, "minus"},
    {KEY_EQUALS, "equals"},
    {KEY_OPENBRACE, "lbracket"},
    {KEY_CLOSEBRACE, "rbracket"},
    {KEY_COLON, "semicolon"},
    {KEY_QUOTE, "quote"},
    {KEY_BACKSLASH, "backslash"},
    {KEY_COMMA, "comma"},
    {KEY_STOP, "period"},
    {KEY_SLASH, "slash"},
    {KEY_TILDE, "backquote"},
    {KEY_0_PAD, "kp0"},
    {KEY_1_PAD, "kp1"},
    {KEY_2_PAD, "kp2"},
    {KEY_3_PAD, "kp3"},
    {KEY_4_PAD, "kp4"},
    {KEY_5_PAD, "kp5"},
    {KEY_6_PAD, "kp6"},
    {KEY_7_PAD, "kp7"},
    {KEY_8_PAD, "kp8"},
    {KEY_9_PAD, "kp9"},
    {KEY_ENTER_PAD, "kpenter"},
    {KEY_PLUS_PAD, "kpplus"},
    {KEY_MINUS_PAD, "kpminus"},
    {KEY_ASTERISK, "kpstar"},
    {KEY_SLASH_PAD, "kpslash"},
    {KEY_DEL_PAD, "kpperiod"},
};
constexpr int ENTRY_COUNT = sizeof ENTRIES / sizeof ENTRIES[0];
// A key appended to the list needs COUNT raised in the header as well, or the build stops here.
static_assert(ENTRY_COUNT == KeyName::COUNT, "the count the settings row is made with");

struct Words {
    const char* at[ENTRY_COUNT];
};

// Callers get a plain array of strings, which ENTRIES cannot serve as because a code sits between
// its pointers.
constexpr Words words()
{
    Words table{};
    for (int i = 0; i < ENTRY_COUNT; ++i)
        table.at[i] = ENTRIES[i].spellings;
    return table;
}

constexpr Words WORDS = words();

// A key code's entry, found in a table the compiler makes.
struct Places {
    unsigned char of[KEY_MAX];
};

constexpr Places places()
{
    // Zeroed first, so every code the loop does not fill reads as entry 0, "none"; the loop can
    // therefore start at 1.
    Places table{};
    for (int i = 1; i < ENTRY_COUNT; ++i)
        table.of[ENTRIES[i].code] = static_cast<unsigned char>(i);
    return table;
}

constexpr Places PLACES = places();
static_assert(ENTRY_COUNT < 256, "an entry fits its byte");

}   // namespace

const char* const* KeyName::words()
{
    return WORDS.at;
}

int KeyName::code(int index)
{
    return index > 0 && index < ENTRY_COUNT ? ENTRIES[index].code : 0;
}

int KeyName::index(int code)
{
    // The bounds keep a foreign code from reading outside the table.
    return code > 0 && code < KEY_MAX ? PLACES.of[code] : 0;
}

std::string KeyName::name(int code)
{
    // index() gives 0 for an unlisted code, so this always hits an entry. "enter|return" is cut at
    // the bar to "enter"; "space" has no bar, find gives npos and substr keeps it whole.
    const std::string spellings = ENTRIES[index(code)].spellings;
    return spellings.substr(0, spellings.find('|'));
}
