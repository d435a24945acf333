/*
 * Gives the buttons their names and builds the text of every binding a settings row can hold. The
 * compiler writes the spellings into PAIR_TEXT, decoding each value with first() and second(), and
 * PAIR_WORDS then points at each text in value order. A row's value is thus the index of its own
 * words.
 */
#include "input/PadButton.h"

#include <utility>

namespace {

// Indexed by PadButton::Id, so the order must follow the enum; the assertion below checks only the
// count.
constexpr const char* NAMES[] = {"a",
                                 "b",
                                 "x",
                                 "y",
                                 "back",
                                 "guide",
                                 "start",
                                 "leftstick",
                                 "rightstick",
                                 "leftshoulder",
                                 "rightshoulder",
                                 "dpup",
                                 "dpdown",
                                 "dpleft",
                                 "dpright",
                                 "lefttrigger",
                                 "righttrigger"};
static_assert(sizeof NAMES / sizeof NAMES[0] == PadButton::COUNT, "a name per button");

// Room for a pair's four spellings: "a, b|a,b|a b|a+b" at the longest names.
constexpr int WORD_BYTES = 128;

// The spellings of every value, made by the compiler: a player may write a
// pair with a comma, a space or a plus between its two names.
struct PairText {
    char text[PadButton::PAIR_COUNT][WORD_BYTES];
};

// Returns the position after the copied text and writes no terminator, so calls can be chained;
// pairText() ends the string itself.
constexpr int append(char* out, int at, const char* text)
{
    while (*text)
        out[at++] = *text++;
    return at;
}

constexpr PairText pairText()
{
    PairText table{};
    constexpr const char* BETWEEN[] = {", ", ",", " ", "+"};
    for (int value = 0; value < PadButton::PAIR_COUNT; ++value) {
        char* out = table.text[value];
        // Value 18, the first pair, decodes to A and B and becomes "a, b|a,b|a b|a+b"; value 1 is
        // plain "a".
        const PadButton::Id first = PadButton::first(value);
        const PadButton::Id second = PadButton::second(value);
        int at = 0;
        if (first == PadButton::NoButton) {
            at = append(out, at, "none");
        } else if (second == PadButton::NoButton) {
            at = append(out, at, NAMES[first]);
        } else {
            for (int i = 0; i < 4; ++i) {
                if (i > 0)
                    at = append(out, at, "|");
                at = append(out, at, NAMES[first]);
                at = append(out, at, BETWEEN[i]);
                at = append(out, at, NAMES[second]);
            }
        }
        out[at] = '\0';
    }
    return table;
}

constexpr PairText PAIR_TEXT = pairText();

// Expands to one pointer for each index. They point into PAIR_TEXT, which has static storage, so
// they stay valid for the whole run.
template <std::size_t... I> constexpr auto pairPointers(std::index_sequence<I...>)
{
    struct Pointers {
        const char* at[sizeof...(I)];
    };
    return Pointers{{PAIR_TEXT.text[I]...}};
}

constexpr auto PAIR_WORDS = pairPointers(std::make_index_sequence<PadButton::PAIR_COUNT>());

}   // namespace

const char* PadButton::name(Id button)
{
    return button == NoButton ? "none" : NAMES[button];
}

PadButton::Id PadButton::named(const std::string& text)
{
    // The match is exact, capitals included; "none" is not in NAMES and so also gives NoButton.
    for (int i = 0; i < COUNT; ++i)
        if (text == NAMES[i])
            return static_cast<Id>(i);
    return NoButton;
}

const char* const* PadButton::pairWords()
{
    return PAIR_WORDS.at;
}
