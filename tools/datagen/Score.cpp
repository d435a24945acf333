/*
 * Turns tunes written as text into MIDI files. Writing a tune first runs a parser over each part,
 * which walks the text once and records events at absolute ticks. Each part then gets its volume
 * and pan events, and its length is checked against the part before it. Only when the whole tune
 * has parsed are the tracks sorted, delta-coded and joined behind a header and a conductor track.
 * The ticks stay absolute until that last stage, so events may be recorded out of time order.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int PPQ = Score::PPQ;
constexpr int PERCUSSION_CHANNEL = 9;
using Event = Score::Event;

// One parser serves one part: position, octave, length, loudness and gate carry on from sign to
// sign. It keeps a reference to the text, which must outlive it.
class Parser {
public:
    Parser(const std::string& text, int channel) : src(text), ch(channel) {}

    std::vector<Event> events;
    // Where the next note starts; after a successful run, the length of the part, trailing rests
    // included.
    long tick = 0;
    std::string error;

    bool run() { return block(0, src.size()) && error.empty(); }

private:
    const std::string& src;
    int ch;
    // The gate counts eighths of a note's length, 8 being the full length.
    int octave = 4, length = 4, velocity = 96, gate = 8, program = -1;

    // Moves `i` past the digits it reads; without a digit it leaves `i` alone and returns the
    // fallback.
    int number(size_t& i, size_t end, int fallback)
    {
        if (i >= end || !std::isdigit(static_cast<unsigned char>(src[i])))
            return fallback;
        int v = 0;
        while (i < end && std::isdigit(static_cast<unsigned char>(src[i])))
            v = v * 10 + (src[i++] - '0');
        return v;
    }

    long duration(size_t& i, size_t end)
    {
        int l = number(i, end, length);
        if (l <= 0) {
            error = "bad length";
            return 0;
        }
        // Each dot adds half of what was added before: a quarter is 480 ticks, with one dot 480 +
        // 240 = 720, with two 840.
        long d = 4L * PPQ / l, add = d;
        while (i < end && src[i] == '.') {
            add /= 2;
            d += add;
            ++i;
        }
        return d;
    }

    // Octave 4 puts c at 12 * 5 + 0 = 60 and a at 69; signs add up, so "b-" there is 71 - 1 = 70.
    int pitch(size_t& i, size_t end, int oct)
    {
        static const int base[7] = {9, 11, 0, 2, 4, 5, 7};   // a b c d e f g
        int p = base[src[i++] - 'a'];
        while (i < end && (src[i] == '+' || src[i] == '#' || src[i] == '-'))
            p += src[i++] == '-' ? -1 : 1;
        return 12 * (oct + 1) + p;
    }

    void note(const std::vector<int>& keys, long d)
    {
        // At full gate a note stops 8 ticks early, so a repeated key is released before it is
        // struck again: a quarter sounds 472 ticks, with q6 360. It lasts at least one tick,
        // because at an equal tick the note-off would sort before its own note-on.
        long sounding = std::max(1L, d * gate / 8 - (gate == 8 ? 8 : 0));
        for (int k : keys) {
            if (k < 0 || k > 127) {
                error = "note out of range";
                return;
            }
            events.push_back({tick, 1, {uint8_t(0x90 | ch), uint8_t(k), uint8_t(velocity)}});
            events.push_back({tick + sounding, 0, {uint8_t(0x80 | ch), uint8_t(k), 0}});
        }
        // Moves on once for the whole chord, so its keys start together; an empty chord acts as a
        // rest.
        tick += d;
    }

    // Parses src[from, to); repeats recurse on their body.
    bool block(size_t from, size_t to)
    {
        size_t i = from;
        while (i < to && error.empty()) {
            char c = src[i];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
                ++i;
            } else if (c >= 'a' && c <= 'g') {
                int k = pitch(i, to, octave);
                note({k}, duration(i, to));
            } else if (c == 'r') {
                ++i;
                tick += duration(i, to);
            } else if (c == 'n') {
                ++i;
                // A missing number becomes -1, which `note` rejects. The digits name the key, so
                // the note takes the default length and can have no length or dots of its own.
                int k = number(i, to, -1);
                note({k}, 4L * PPQ / length);
            } else if (c == '{') {
                // The search covers the whole text, so a bracket found beyond this block, outside
                // a repeat's body, still counts as an open chord.
                size_t close = src.find('}', i);
                if (close == std::string::npos || close > to) {
                    error = "open chord";
                    return false;
                }
                std::vector<int> keys;
                // Octave signs inside a chord change only this copy: at o4, {g>c} gives 67 and 72,
                // and the next note is back in octave 4.
                int oct = octave;
                for (size_t j = i + 1; j < close;) {
                    char d = src[j];
                    if (d >= 'a' && d <= 'g')
                        keys.push_back(pitch(j, close, oct));
                    else if (d == '<')
                        --oct, ++j;
                    else if (d == '>')
                        ++oct, ++j;
                    else
                        ++j;
                }
                i = close + 1;
                note(keys, duration(i, to));
            } else if (c == '(') {
                // Find the matching bracket, then the count after it.
                int depth = 0;
                size_t j = i;
                for (; j < to; ++j) {
                    if (src[j] == '(')
                        ++depth;
                    else if (src[j] == ')' && --depth == 0)
                        break;
                }
                if (j >= to) {
                    error = "open repeat";
                    return false;
                }
                size_t after = j + 1;
                int times = number(after, to, 2);
                // The body is parsed afresh each time with the settings the last pass left: (c>)2
                // from o4 plays 60, then 72, and ends in octave 6. A count of 0 skips the body.
                for (int t = 0; t < times; ++t)
                    if (!block(i + 1, j))
                        return false;
                i = after;
            } else if (c == 'o') {
                ++i;
                octave = number(i, to, 4);
            } else if (c == '<') {
                --octave;
                ++i;
            } else if (c == '>') {
                ++octave;
                ++i;
            } else if (c == 'l') {
                ++i;
                length = number(i, to, 4);
            } else if (c == 'v') {
                ++i;
                velocity = std::clamp(number(i, to, 96), 1, 127);
            } else if (c == 'q') {
                ++i;
                gate = std::clamp(number(i, to, 8), 1, 8);
            } else if (c == '@') {
                ++i;
                program = number(i, to, 0);
                // Order 0 puts the program change ahead of note-ons at the same tick.
                events.push_back({tick, 0, {uint8_t(0xC0 | ch), uint8_t(program)}});
            } else {
                error = std::string("unknown sign '") + c + "'";
                return false;
            }
        }
        return error.empty();
    }
};

// Splits the value into groups of 7 bits, lowest first, then emits them reversed; all but the last
// byte out carry the top bit. 480 becomes 83 60 in hex. Five bytes hold any 32-bit value.
void varLen(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while (v >>= 7)
        buf[n++] = uint8_t(0x80 | (v & 0x7f));
    while (n--)
        out.push_back(buf[n]);
}

void be32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

// Sorts its own copy of the events. The sort must be stable, so that events equal in tick and
// order, such as the controllers and a program change at the start, keep their sequence.
std::vector<uint8_t> chunk(std::vector<Event> events, long end)
{
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    long last = 0;
    for (const Event& e : events) {
        varLen(body, uint32_t(e.tick - last));
        last = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track event waits until `end`, which keeps a closing rest in the track's length.
    varLen(body, uint32_t(std::max(0L, end - last)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    be32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool parseAll(const Tune& tune, std::vector<std::vector<Event>>& tracks, long& end,
              std::string& error)
{
    // -1 marks that no part has been measured yet; a part may really last 0 ticks.
    end = -1;
    for (size_t p = 0; p < tune.parts.size(); ++p) {
        const Part& part = tune.parts[p];
        std::vector<Event> notes;
        long ticks = 0;
        std::string partError;
        if (!Score::parse(part.music, part.channel, notes, ticks, partError)) {
            error = tune.name + " part " + std::to_string(p) + ": " + partError;
            return false;
        }
        if (end >= 0 && ticks != end) {
            error = tune.name + " part " + std::to_string(p) + " lasts " + std::to_string(ticks) +
                    " ticks, the first part " + std::to_string(end);
            return false;
        }
        end = ticks;
        uint8_t ch = uint8_t(part.channel);
        // Volume 100 at 80 percent gives 80. On the drum channel a note of velocity 96 then
        // becomes 96 * 80 / 127 = 60, and never 0, since MIDI reads a note-on of velocity 0 as a
        // note-off.
        int volume = std::clamp(part.volume * tune.volumePercent / 100, 0, 127);
        // Allegro's synth leaves the drum kit at the level its notes ask
        // for, whatever the channel's volume says: a drum part carries its
        // level in every note instead, or its beats would stand far above
        // the band (and clip the mix on their own).
        if (part.channel == PERCUSSION_CHANNEL)
            for (Event& note : notes)
                if ((note.bytes[0] & 0xF0) == 0x90 && note.bytes[2] > 0)
                    note.bytes[2] = uint8_t(std::max(1, note.bytes[2] * volume / 127));
        std::vector<Event> ev{{0, 0, {uint8_t(0xB0 | ch), 7, uint8_t(volume)}},
                              {0, 0, {uint8_t(0xB0 | ch), 10, uint8_t(part.pan)}}};
        ev.insert(ev.end(), notes.begin(), notes.end());
        tracks.push_back(ev);
    }
    return end > 0;
}

}   // namespace

bool Score::parse(const std::string& music, int channel, std::vector<Event>& events, long& ticks,
                  std::string& error)
{
    Parser parser(music, channel);
    bool ok = parser.run();
    // Replaces what the caller's list held; after a failure it holds the events read up to the
    // error.
    events = std::move(parser.events);
    ticks = parser.tick;
    error = parser.error;
    return ok;
}

bool Score::write(const Tune& tune, const std::string& path, std::string& error)
{
    std::vector<std::vector<Event>> tracks;
    long end = 0;
    // Parsing comes before the file is opened, so a tune that fails here leaves an existing file
    // untouched.
    if (!parseAll(tune, tracks, end, error))
        return false;
    // The conductor track: tempo and metre.
    uint32_t usPerQuarter = uint32_t(60000000 / tune.bpm);
    // MIDI stores the beat unit as a power of two: 4 gives 2, 8 gives 3.
    int unitLog = 0;
    while ((1 << unitLog) < tune.beatUnit)
        ++unitLog;
    // The tempo goes out as three bytes, highest first: 120 bpm is 500000 microseconds, 07 A1 20
    // in hex. It fits three bytes from 4 bpm upwards.
    std::vector<Event> conductor{
        {0,
         0,
         {0xFF, 0x51, 0x03, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8),
          uint8_t(usPerQuarter)}},
        {0, 0, {0xFF, 0x58, 0x04, uint8_t(tune.beatsPerBar), uint8_t(unitLog), 24, 8}}};
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // The count includes the conductor track, which must come first in a format 1 file.
    file.push_back(uint8_t((tracks.size() + 1) >> 8));
    file.push_back(uint8_t(tracks.size() + 1));
    file.push_back(PPQ >> 8);
    file.push_back(PPQ & 0xff);
    std::vector<uint8_t> c = chunk(conductor, end);
    file.insert(file.end(), c.begin(), c.end());
    for (auto& t : tracks) {
        c = chunk(t, end);
        file.insert(file.end(), c.begin(), c.end());
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing comes first in the test, so the file is closed even after a short write; buffered
    // data may also fail only at this point.
    return std::fclose(f) == 0 && ok;
}
