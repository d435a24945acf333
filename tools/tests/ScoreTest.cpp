// The tunes' text scores: what each sign of the music language turns into
// (keys, start ticks, sounding lengths, loudness) and the mistakes it refuses.
// Expected ticks are worked out by hand at 480 ticks to the quarter note.
#include "Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One sounded note as the tests compare it, filled in field order: {480, 62, 232, 96} is key 62
// struck at tick 480 from the start of the part, released at tick 712, with velocity 96.
struct Note {
    long on;
    int key;
    long sounding;   // ticks from note-on to note-off
    int velocity;
    // Comparing vectors of notes in EXPECT_EQ needs this.
    bool operator==(const Note& o) const
    {
        return on == o.on && key == o.key && sounding == o.sounding && velocity == o.velocity;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Note;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Note& n)
{
    return out << "{" << n.on << ", " << n.key << ", " << n.sounding << ", " << n.velocity << "}";
}

// Pairs every note-on with the first later note-off of its key; any event on
// another channel, or a note-on left without its note-off, fails the test.
std::vector<Note> notesOf(std::vector<Score::Event> events, int channel)
{
    // The pairing below only looks forward, so events must be in time order first. Within one tick
    // the order field decides, and events equal in both keep the order in which the parser gave
    // them.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<Note> notes;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i].bytes;
        // Checked before the filter below, so program changes must be on the right channel too.
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(e[0] & 0x0F, channel);
        if ((e[0] & 0xF0) != 0x90)
            continue;
        // Only a 0x8n status ends a note; a note-on with velocity 0 would not. The note-off found
        // is not used up, so two overlapping note-ons of one key would both pair with the same
        // one.
        auto off = std::find_if(events.begin() + i + 1, events.end(), [&](const auto& o) {
            return (o.bytes[0] & 0xF0) == 0x80 && o.bytes[1] == e[1];
        });
        if (off == events.end()) {
            // The cast makes the key print as a number, since a byte would print as a character.
            ADD_FAILURE() << "note-on of key " << int(e[1]) << " never ends";
            continue;
        }
        notes.push_back({events[i].tick, e[1], off->tick - events[i].tick, e[2]});
    }
    return notes;
}

// The name becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores. The ticks are the full length of the part, not the end of its
// last sound: a lone "c" sounds 472 ticks but lasts 480.
struct ParseCase {
    const char* name;
    const char* music;
    std::vector<Note> notes;
    long ticks;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.music;
}

class ScoreParse : public testing::TestWithParam<ParseCase> {};

// Worked example: in "c4. d8 e4.." the lengths are 480+240=720, 240 and 480+240+120=840. The notes
// start at 0, 720 and 960, sound 712, 232 and 832, and the part ends at 1800. With q6 a quarter
// sounds 480*6/8=360, and v200 is held to 127.
TEST_P(ScoreParse, TurnsTheTextIntoNotes)
{
    const ParseCase& c = GetParam();
    std::vector<Score::Event> events;
    long ticks = 0;
    std::string error;
    // ASSERT, because the events and ticks mean nothing to compare after a refusal; the parser's
    // message is printed instead.
    ASSERT_TRUE(Score::parse(c.music, 3, events, ticks, error)) << error;
    EXPECT_EQ(notesOf(events, 3), c.notes);
    EXPECT_EQ(ticks, c.ticks);
}

// A full-length note sounds 8 ticks short of its length, so repeated keys
// are heard apart; q6 sounds six eighths of it.
INSTANTIATE_TEST_SUITE_P(
    Music, ScoreParse,
    testing::Values(
        ParseCase{"quarterNote", "c", {{0, 60, 472, 96}}, 480},
        ParseCase{"lengthAndBarLine",
                  "l8 c d | e",
                  {{0, 60, 232, 96}, {240, 62, 232, 96}, {480, 64, 232, 96}},
                  720},
        ParseCase{"dots",
                  "c4. d8 e4..",
                  {{0, 60, 712, 96}, {720, 62, 232, 96}, {960, 64, 832, 96}},
                  1800},
        ParseCase{"sixteenth", "l16 c", {{0, 60, 112, 96}}, 120},
        ParseCase{"accidentalsAndOctaves",
                  "c+ d- o5 c < b-",
                  {{0, 61, 472, 96}, {480, 61, 472, 96}, {960, 72, 472, 96}, {1440, 70, 472, 96}},
                  1920},
        ParseCase{"rest", "r2 c8", {{960, 60, 232, 96}}, 1200},
        ParseCase{"chord", "{c e g}2", {{0, 60, 952, 96}, {0, 64, 952, 96}, {0, 67, 952, 96}}, 960},
        // An octave sign inside a chord holds for that chord only.
        ParseCase{"octaveInsideChord",
                  "{a > c+} c",
                  {{0, 69, 472, 96}, {0, 73, 472, 96}, {480, 60, 472, 96}},
                  960},
        ParseCase{"repeat",
                  "(c d)3",
                  {{0, 60, 472, 96},
                   {480, 62, 472, 96},
                   {960, 60, 472, 96},
                   {1440, 62, 472, 96},
                   {1920, 60, 472, 96},
                   {2400, 62, 472, 96}},
                  2880},
        ParseCase{"nestedRepeat",
                  "l8 ((c)2 d)",
                  {{0, 60, 232, 96},
                   {240, 60, 232, 96},
                   {480, 62, 232, 96},
                   {720, 60, 232, 96},
                   {960, 60, 232, 96},
                   {1200, 62, 232, 96}},
                  1440},
        ParseCase{
            "gateAndLoudness", "q6 v100 c v200 d", {{0, 60, 360, 100}, {480, 62, 360, 127}}, 960},
        ParseCase{"drumKeys", "l8 n36 n38", {{0, 36, 232, 96}, {240, 38, 232, 96}}, 480}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreParse, ProgramChangeGoesOutOnThePartsChannel)
{
    std::vector<Score::Event> events;
    long ticks = 0;
    std::string error;
    ASSERT_TRUE(Score::parse("c @48 d", 9, events, ticks, error)) << error;
    // Searched by message type alone, so that a wrong channel shows up in the comparison of the
    // bytes below.
    auto change = std::find_if(events.begin(), events.end(),
                               [](const auto& e) { return (e.bytes[0] & 0xF0) == 0xC0; });
    // Stops here if there is no program change, as the lines below dereference the iterator.
    ASSERT_NE(change, events.end());
    // The change falls after the first quarter note, at the moment d starts.
    EXPECT_EQ(change->tick, 480);
    // 0xC9 is the program change status 0xC0 joined with channel 9; 48 is passed on as written.
    EXPECT_EQ(change->bytes, (std::vector<uint8_t>{0xC9, 48}));
}

// The error is compared as a whole, so rewording a message in the parser means changing it here
// too.
struct BadCase {
    const char* name;
    const char* music;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.music;
}

class ScoreRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(ScoreRefuses, TellsWhatIsWrong)
{
    std::vector<Score::Event> events;
    long ticks = 0;
    std::string error;
    EXPECT_FALSE(Score::parse(GetParam().music, 0, events, ticks, error));
    EXPECT_EQ(error, GetParam().error);
}

// Plain c is key 60 and o5 c is 72, so o10 c would be 72+5*12=132, beyond the MIDI limit of 127.
INSTANTIATE_TEST_SUITE_P(Mistakes, ScoreRefuses,
                         testing::Values(BadCase{"unknownSign", "c x", "unknown sign 'x'"},
                                         BadCase{"upperCase", "c C", "unknown sign 'C'"},
                                         BadCase{"openRepeat", "(c d", "open repeat"},
                                         BadCase{"openChord", "{c e", "open chord"},
                                         BadCase{"zeroLength", "c0", "bad length"},
                                         BadCase{"keyAbove127", "o10 c", "note out of range"},
                                         BadCase{"keyMissing", "n", "note out of range"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreWrite, RefusesPartsOfDifferentLengths)
{
    // "c d" is two quarters, 960 ticks, against 480 for "c".
    Tune tune{"march", 120, 4, 4, {{0, 100, 64, "c d"}, {1, 100, 64, "c"}}};
    std::string error;
    // The path is never reached: the check comes before anything is written.
    EXPECT_FALSE(Score::write(tune, "/nonexistent/march.mid", error));
    EXPECT_EQ(error, "march part 1 lasts 480 ticks, the first part 960");
}

}   // namespace
