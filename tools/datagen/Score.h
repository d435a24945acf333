// Score: turns a tune written as text into a standard MIDI file (format 1,
// 480 ticks per quarter note). Each part is a line of music macro language:
//
//   @n program (0-based General MIDI)   o4 octave   < > octave down / up
//   l8 default length   c d e f g a b notes, + or # sharp, - flat,
//   then an optional length (1 2 4 8 16 32) and dots   r rest
//   n36 a note by number (drums)   {c e g}4 a chord   v100 loudness
//   q6 sound 6/8 of each note (staccato)   ( ... )4 repeat
//   | bar lines and blanks are ignored.
//
// All parts of a tune must last exactly as long, so the tune loops without
// a jolt; `write` refuses a tune whose parts differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Part {
    int channel;   // 0-15, 9 for drums
    int volume;    // controller 7
    int pan;       // controller 10, 64 centre
    std::string music;
};

struct Tune {
    std::string name;
    int bpm;   // quarter notes per minute
    int beatsPerBar;
    int beatUnit;   // 4 for quarter-note beats
    std::vector<Part> parts;
    int volumePercent = 100;   // scales every part's volume: Allegro's synth
                               // mixes all voices into one sample stream,
                               // and a dense tutti must not clip it
};

class Score {
public:
    static constexpr int PPQ = 480;   // ticks per quarter note

    // One MIDI event of a track at its tick (not yet delta-coded).
    struct Event {
        long tick;
        int order;   // note-offs sort before note-ons at one tick
        std::vector<uint8_t> bytes;
    };

    // Reads one part's music into its channel events and its length in
    // ticks; on failure returns false and sets `error`.
    static bool parse(const std::string& music, int channel, std::vector<Event>& events,
                      long& ticks, std::string& error);
    // Writes the tune; on failure returns false and sets `error`.
    static bool write(const Tune& tune, const std::string& path, std::string& error);
};
