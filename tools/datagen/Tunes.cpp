#include "Tunes.h"

#include "files/DataFiles.h"

#include <map>

namespace tunes {

namespace {

// General MIDI programs (0-based) that freepats provides.
constexpr int PIANO = 0, GLOCKENSPIEL = 9, XYLOPHONE = 13, ACOUSTIC_BASS = 32, FINGER_BASS = 33,
              TREMOLO_STRINGS = 44, PIZZICATO = 45, TIMPANI = 47, STRINGS = 48, CHOIR = 53,
              TRUMPET = 56, TROMBONE = 57, TUBA = 58, FRENCH_HORN = 60, BRASS = 61, OBOE = 68,
              BASSOON = 70, CLARINET = 71;
constexpr int DRUMS = 9;   // the percussion channel

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string prog(int program)
{
    return "@" + std::to_string(program) + " ";
}

// Bars given as chord names, one or two per bar; accompaniment parts are
// generated from them so the harmony is written once.
using Bars = std::vector<std::vector<std::string>>;

struct Chord {
    std::string root;      // bass note name
    int octave;            // of the bass note
    std::string voicing;   // a chord from octave 4
};

const std::map<std::string, Chord>& chords()
{
    static const std::map<std::string, Chord> table{
        {"F", {"f", 2, "{f a >c}"}},    {"Dm", {"d", 2, "{d f a}"}},
        {"Bb", {"b-", 1, "{d f b-}"}},  {"C", {"c", 2, "{e g >c}"}},
        {"Gm", {"g", 1, "{d g b-}"}},   {"Am", {"a", 1, "{e a >c}"}},
        {"C7", {"c", 2, "{e g b-}"}},   {"A", {"a", 1, "{c+ e a}"}},
        {"G", {"g", 1, "{d g b}"}},     {"Cm", {"c", 2, "{e- g >c}"}},
        {"Db", {"d-", 2, "{d- f a-}"}}, {"Ab", {"a-", 1, "{c e- a-}"}},
        {"Eb", {"e-", 2, "{e- g b-}"}}, {"D", {"d", 2, "{d f+ a}"}},
        {"E", {"e", 2, "{e g+ b}"}},    {"Fm", {"f", 2, "{f a- >c}"}},
    };
    return table;
}

// Disco octave bass: eighths bouncing between the root and its octave.
std::string bounceBass(const Bars& bars)
{
    std::string out = "q6 ";
    for (const auto& bar : bars)
        for (const std::string& name : bar) {
            const Chord& c = chords().at(name);
            int pairs = 4 / int(bar.size());
            out += "o" + std::to_string(c.octave) + " l8 " +
                   repeat(c.root + " >" + c.root + " <", pairs) + "| ";
        }
    return out;
}

// Off-beat chord stabs, four to the bar.
std::string offbeatComp(const Bars& bars)
{
    std::string out = "q4 ";
    for (const auto& bar : bars)
        for (const std::string& name : bar)
            out += "o4 " + repeat("r8 " + chords().at(name).voicing + "8 ", 4 / int(bar.size())) +
                   "| ";
    return out;
}

// Held chords, one per chord of the bar; `whole` is the length of a bar.
std::string pad(const Bars& bars, const std::string& whole, const std::string& half)
{
    std::string out = "q8 ";
    for (const auto& bar : bars)
        for (const std::string& name : bar)
            out += "o4 " + chords().at(name).voicing + (bar.size() == 1 ? whole : half) + " | ";
    return out;
}

// Repeated notes on the root, `pattern` using R for the root.
std::string ostinato(const Bars& bars, const std::string& pattern, int octaveShift)
{
    std::string out;
    for (const auto& bar : bars) {
        const Chord& c = chords().at(bar[0]);
        std::string p;
        for (char ch : pattern)
            p += ch == 'R' ? c.root : std::string(1, ch);
        out += "o" + std::to_string(c.octave + octaveShift) + " " + p + " | ";
    }
    return out;
}

Bars concat(std::initializer_list<Bars> parts)
{
    Bars out;
    for (const Bars& b : parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

// "It's Raining Men": disco in F major, 124 bpm. Four-on-the-floor, octave
// bass, off-beat piano, a brass tune, and a glockenspiel that rains down
// arpeggios in the middle section.
Tune raining()
{
    Bars intro{{"F"}, {"F"}, {"Dm"}, {"C"}};
    Bars verse{{"F"}, {"Dm"}, {"Bb"}, {"C"}, {"F"}, {"Dm"}, {"Gm", "C"}, {"F"}};
    Bars chorus{{"Bb"}, {"C"}, {"Am"}, {"Dm"}, {"Gm"}, {"C"}, {"F"}, {"C"}};
    Bars bridge{{"Dm"}, {"Bb"}, {"Gm"}, {"C"}};
    Bars turn{{"F"}, {"Dm"}, {"Bb"}, {"C7"}};
    Bars all = concat({intro, verse, chorus, verse, bridge, turn});

    std::string tune = "o4 >c8 c8 <a4 g8 f8 r4 | d8 f8 a8 >c8 <a4 f4 | b-8 b-8 b-8 a8 g4 f4 | "
                       "g2 r4 >c8 d8 | c8 c8 <a4 >c8 d8 c4 | <d8 f8 a8 >d8 c4 <a4 | "
                       "b-8 a8 g8 f8 e4 g4 | f2. r4 | ";
    std::string chorusTune = "o5 d2 f2 | e2 g2 | e2 c2 | d1 | <b-2 >d2 | c2 e2 | f2 a4 g4 | "
                             "e2 r2 | ";
    std::string bridgeTune = "o4 a4 a8 a8 >c4 <a4 | o4 b-4 b-8 b-8 >d4 <b-4 | o4 g4 b-4 >d4 g4 | "
                             "o5 e4 g4 c4 <g4 | ";
    std::string turnTune = "o5 c2 <a2 | o5 d2 <a2 | o4 b-2 >d2 | o5 e2 g2 | ";
    std::string lead = prog(BRASS) + "v100 q7 " + repeat("r1 ", 4) + tune + chorusTune + tune +
                       bridgeTune + turnTune;

    // Raindrops: chord tones falling through two octaves.
    std::string rain = "o6 l8 f d <b- f d <b- f d | o6 l8 g e c <g e c <g e | "
                       "o6 l8 e c <a e c <a e c | o6 l8 f d <a f d <a f d | "
                       "o6 l8 g d <b- g d <b- g d | o6 l8 g e c <g e c <g e | "
                       "o6 l8 f c <a f c <a f c | o6 l8 g e c <g e c <g e | ";
    std::string bridgeRain = "o6 l8 f d <a f d <a f d | o6 l8 f d <b- f d <b- f d | "
                             "o6 l8 g d <b- g d <b- g d | o6 l8 g e c <g e c <g e | ";
    std::string glock = prog(GLOCKENSPIEL) + "v80 q6 " + repeat("r1 ", 12) + rain +
                        repeat("r1 ", 8) + bridgeRain + "l4 " + repeat("r1 ", 4);

    std::string kick = "l4 v110 " + repeat("n36 n36 n36 n36 ", 36);
    std::string clap = "l4 v90 r1 r1 " + repeat("r n39 r n39 ", 33) + "r n39 l8 n38 n38 n38 n38 ";
    std::string hats = "l8 v70 " + repeat("n42 n46 ", 4 * 36);

    return {"It's Raining Men",
            124,
            4,
            4,
            {{1, 110, 64, prog(FINGER_BASS) + "v110 " + bounceBass(all)},
             {2, 70, 44, prog(PIANO) + "v80 " + offbeatComp(all)},
             {3, 60, 84, prog(STRINGS) + "v70 " + pad(all, "1", "2")},
             {4, 95, 64, lead},
             {5, 80, 90, glock},
             {DRUMS, 100, 64, kick},
             {DRUMS, 100, 64, clap},
             {DRUMS, 100, 64, hats}},
            75};
}

// "O Fortuna": a choral chant in D minor, 3/4 at 140 bpm. A hushed chant
// over pizzicato, the same chant thundered by brass and timpani, a climax
// that turns to the dominant and falls back into the opening chord.
Tune fortuna()
{
    Bars intro{{"Dm"}, {"Dm"}, {"A"}, {"A"}, {"Dm"}, {"Dm"}};
    Bars chantBars{{"Dm"}, {"Gm"}, {"C"}, {"A"}, {"Dm"}, {"F"}, {"A"}, {"Dm"}};
    Bars climax{{"Bb"}, {"C"},  {"F"},  {"F"},  {"Gm"}, {"A"},
                {"Dm"}, {"Dm"}, {"Bb"}, {"Gm"}, {"A"},  {"A"}};
    Bars quiet = concat({chantBars, chantBars});
    Bars all = concat({intro, quiet, quiet, climax});

    std::string chant = "o4 a2 a4 | b-2 a4 | g2 f4 | e2. | f2 g4 | a2 g4 | f2 e4 | d2. | ";
    std::string under = "o4 f2 f4 | g2 f4 | e2 d4 | c+2. | d2 e4 | f2 e4 | d2 c+4 | d2. | ";
    std::string high = "o5 d2 d4 | e2 e4 | f2. | f2 e4 | d2 d4 | c+2 e4 | d2. | d2 c4 | "
                       "<b-2 b-4 | b-2 >d4 | c+2. | e2. | ";
    std::string low = "o4 f2 f4 | g2 g4 | a2. | a2 g4 | f2 f4 | e2 a4 | f2. | f2 a4 | "
                      "d2 d4 | d2 f4 | e2. | c+2. | ";
    std::string introChoir = "o4 {d f a}2. {d f a}2. {c+ e a}2. {c+ e a}2. {d f a}2. {d f a}2. ";

    std::string choirHigh = prog(CHOIR) + "q8 v110 " + introChoir + "v60 " + chant + chant +
                            "v115 " + chant + chant + "v120 " + high;
    std::string choirLow = prog(CHOIR) + "q8 " + repeat("r2. ", 6) + "v55 " + under + under +
                           "v110 " + under + under + "v115 " + low;
    // The loud chant: the brass an octave above the choir.
    std::string brass = prog(BRASS) + "q7 v105 " + introChoir + repeat("r2. ", 16) + "v110 o5 " +
                        chant.substr(3) + "o5 " + chant.substr(3) + "v120 " + high;
    std::string pizz = prog(PIZZICATO) + "q4 v100 l8 " + repeat("r2. ", 6) +
                       ostinato(quiet, "R R R R R R", 1) + repeat("r2. ", 28);
    std::string marcato = prog(STRINGS) + "q5 v110 l8 " + repeat("r2. ", 22) +
                          ostinato(concat({quiet, climax}), "R R >R< R R >R<", 1);
    std::string tremolo = prog(TREMOLO_STRINGS) + "v90 " + pad(intro, "2.", "4") +
                          repeat("r2. ", 16) + pad(concat({quiet, climax}), "2.", "4");
    std::string timpani = prog(TIMPANI) + "v110 o2 l16 " + repeat("d", 24) + "o1 " +
                          repeat("a", 24) + "o2 " + repeat("d", 24) + "l4 " +
                          ostinato(quiet, "R r r", 1) + ostinato(quiet, "R R R", 1) +
                          ostinato(climax, "R8 R8 R R", 1);
    std::string cymbals =
        "l4 v100 " + repeat("r2. ", 22) + repeat("n49 r r " + repeat("r2. ", 3), 7);
    return {"O Fortuna",
            140,
            3,
            4,
            {{0, 105, 54, choirHigh},
             {1, 100, 74, choirLow},
             {2, 95, 64, brass},
             {3, 100, 40, pizz},
             {4, 100, 40, marcato},
             {5, 80, 88, tremolo},
             {6, 110, 64, timpani},
             {DRUMS, 90, 64, cymbals}},
            60};
}

// "Mars God of War": a march in C minor and 5/4 at 150 bpm over a
// relentless 3 + 2 ostinato, horns, then trumpet fanfares, then the whole
// band on grinding C - Db chords, ending on G to start again.
Tune mars()
{
    Bars a{{"Cm"}, {"Cm"}, {"Cm"}, {"Cm"}, {"Cm"}, {"Cm"}, {"Db"}, {"Db"}};
    Bars b{{"Cm"}, {"Cm"}, {"Db"}, {"Db"}, {"Cm"}, {"Cm"}, {"Bb"}, {"Bb"}};
    Bars c{{"Ab"}, {"Ab"}, {"Db"}, {"Db"}, {"Eb"}, {"D"}, {"Db"}, {"G"}};
    Bars d{{"Cm"}, {"Db"}, {"Cm"}, {"Db"}, {"Ab"}, {"G"}, {"Ab"}, {"G"}};
    Bars all = concat({a, b, c, d});

    const std::string beat = "R8 R8 R8 r8 R4 R8 R8 R4";
    std::string strings = prog(STRINGS) + "q4 v105 " + ostinato(all, beat, 1);
    std::string timpani = prog(TIMPANI) + "q6 v105 " + ostinato(a, beat, 0) + repeat("r1 r4 ", 16) +
                          ostinato(d, beat, 0);
    std::string tuba = prog(TUBA) + "q8 v100 " + ostinato(concat({a, b}), "R2. R2", 0) +
                       repeat("r1 r4 ", 8) + ostinato(d, "R2. R2", 0);
    std::string horns = prog(FRENCH_HORN) + "q8 v100 " + repeat("r1 r4 ", 8) +
                        "o4 g2. a-2 | g1 r4 | a-2. b-2 | a-1 r4 | g2. f2 | e-2. d2 | f2. e-2 | "
                        "d1 r4 | " +
                        pad(c, "1 r4", "2") + "v115 o4 " +
                        "e-2. f2 | f1 r4 | e-2. f2 | f1 r4 | e-2. c2 | d1 r4 | e-2. c2 | d1 r4 ";
    std::string trumpets = prog(TRUMPET) + "q7 v110 " + repeat("r1 r4 ", 16) +
                           "o5 c4 c8 c8 e-4 a-2 | o5 a-2. g2 | o5 f4 f8 f8 a-4 b-2 | "
                           "o5 a-2. f2 | o5 g4 g8 g8 b-4 g2 | o5 f+2. a2 | o5 a-2. f2 | "
                           "o5 g1 r4 | v120 "
                           "o5 c2. d-2 | c2. d-2 | c1 r4 | d-1 r4 | e-2. c2 | d1 r4 | e-2. c2 | "
                           "<b1 r4 ";
    std::string trombones = prog(TROMBONE) + "q8 v100 " + repeat("r1 r4 ", 16) +
                            ostinato(c, "R2. R2", 1) + pad(d, "1 r4", "2");
    std::string snare =
        "v85 " + repeat("r1 r4 ", 16) + repeat("l8 n38 r n38 n38 n38 r n38 r n38 n38 ", 16);
    std::string bassDrum = "v110 l4 " + repeat("r1 r4 ", 24) + repeat("n36 r r n36 r ", 8);
    return {"Mars God of War",
            150,
            5,
            4,
            {{0, 100, 64, strings},
             {1, 110, 64, timpani},
             {2, 95, 54, tuba},
             {3, 95, 44, horns},
             {4, 100, 84, trumpets},
             {5, 90, 74, trombones},
             {DRUMS, 90, 64, snare},
             {DRUMS, 100, 64, bassDrum}},
            90};
}

// "Infernal Dance": A minor at 168 bpm. A bassoon ostinato with a tritone
// in it, a syncopated oboe tune, brass stabs off the beat with xylophone
// runs, a hushed pizzicato build-up and a full-band dance that ends on the
// dominant, E, which falls back into the opening bar.
Tune infernal()
{
    Bars intro{{"Am"}, {"Am"}, {"Am"}, {"Am"}};
    Bars verse{{"Am"}, {"Am"}, {"Am"}, {"Am"}, {"Am"}, {"Am"}, {"Am"}, {"Am"}};
    Bars hits{{"Dm"}, {"Dm"}, {"Dm"}, {"Dm"}, {"Am"}, {"Am"}, {"E"}, {"E"}};
    Bars build{{"F"}, {"F"}, {"F"}, {"F"}, {"E"}, {"E"}, {"E"}, {"E"}};
    Bars dance{{"Am"}, {"Am"}, {"Dm"}, {"Dm"}, {"Am"}, {"Am"}, {"E"}, {"E"}};
    Bars coda{{"E"}, {"E"}, {"E"}, {"E"}};
    Bars all = concat({intro, verse, hits, verse, build, dance, coda});

    // The ostinato climbs to the root's minor third, its tritone and fifth.
    std::string groundBass;
    static const std::map<std::string, std::string> figure{{"Am", "o2 l8 a a >c< a d+ a e a "},
                                                           {"Dm", "o2 l8 d d f d g+ d a d "},
                                                           {"F", "o2 l8 f f a- f b f >c< f "},
                                                           {"E", "o2 l8 e e g e a+ e b e "}};
    for (const auto& bar : all)
        groundBass += figure.at(bar[0]) + "| ";

    std::string melody = "o5 e4 r8 e8 f4 e8 d8 | c8 d8 e4 r2 | e4 r8 e8 f4 g8 a8 | g+2 r2 | "
                         "a4 r8 a8 g4 f8 e8 | f8 e8 d4 r2 | c8 d8 e8 f8 e8 d8 c8 <b8 | >a2 r2 | ";
    std::string melodyLow = "o4" + melody.substr(2);
    std::string dancing = "o5 a2 g+2 | o5 a4 b4 >c2 | o6 d2 c4 <b4 | o5 a1 | o5 a2 g+2 | "
                          "o5 a4 b4 >c2 | o5 b2 g+2 | o5 e1 | ";
    std::string rest8 = repeat("r1 ", 8);

    std::string oboe = prog(OBOE) + "q7 v100 " + repeat("r1 ", 4) + melody + rest8 + rest8 + rest8 +
                       rest8 + repeat("r1 ", 4);
    std::string strings = prog(STRINGS) + "q7 v105 " + repeat("r1 ", 4) + rest8 + rest8 + melody +
                          rest8 + pad(dance, "1", "2") + pad(coda, "1", "2");
    std::string clarinet = prog(CLARINET) + "q7 v90 " + repeat("r1 ", 4) + rest8 + rest8 +
                           melodyLow + rest8 + rest8 + repeat("r1 ", 4);
    // Stabs off the beat: the "and" of one, the "and" of three, and four.
    auto stabs = [](const Bars& bars) {
        std::string out;
        for (const auto& bar : bars) {
            const std::string& v = chords().at(bar[0]).voicing;
            out += "o4 r8 " + v + "8 r4 r8 " + v + "8 " + v + "4 | ";
        }
        return out;
    };
    std::string brass = prog(BRASS) + "q5 v115 " + repeat("r1 ", 4) + rest8 + stabs(hits) + rest8 +
                        rest8 + stabs(dance) + stabs(coda);
    std::string trumpet = prog(TRUMPET) + "q7 v115 " + repeat("r1 ", 4) + rest8 + rest8 + rest8 +
                          rest8 + dancing + repeat("r1 ", 4);
    std::map<std::string, std::string> run{{"Dm", "o5 l16 d e f g a b- >c+ d d c+ <b- a g f e d "},
                                           {"Am", "o5 l16 a b >c d e f g+ a a g+ f e d c <b a "},
                                           {"E", "o5 l16 e f g+ a b >c d e e d c <b a g+ f e "}};
    std::string xylo = prog(XYLOPHONE) + "q6 v95 " + repeat("r1 ", 4) + rest8;
    for (const auto& bar : hits)
        xylo += run.at(bar[0]) + "| ";
    xylo += rest8 + rest8 + rest8;
    for (const auto& bar : coda)
        xylo += run.at(bar[0]) + "| ";
    std::string pizz = prog(PIZZICATO) + "q4 v90 " + repeat("r1 ", 4) + rest8 + rest8 + rest8 +
                       ostinato(build, "l8 R r R r R R r R", 2) + rest8 + repeat("r1 ", 4);
    std::string timpani = prog(TIMPANI) + "v110 " + ostinato(intro, "l4 R r R r", 1) + rest8 +
                          ostinato(hits, "l4 R r R r", 1) + rest8 + repeat("r1 ", 4) + "o2 l16 " +
                          repeat("e", 64) + "l4 " + ostinato(dance, "R r R R", 1) + "o2 l16 " +
                          repeat("e", 64);
    std::string drums = "v110 l4 " + repeat("r1 ", 12) + "n49 r n36 r " +
                        repeat("n36 r n36 r ", 7) + repeat("r1 ", 16) + "n49 r n36 r " +
                        repeat("n36 r n36 r ", 7) + "n49 r r r " + repeat("r1 ", 3);
    return {"Infernal Dance",
            168,
            4,
            4,
            {{0, 100, 54, prog(BASSOON) + "q6 v105 " + groundBass},
             {1, 100, 64, prog(ACOUSTIC_BASS) + "q6 v100 " + groundBass},
             {2, 100, 74, oboe},
             {3, 95, 44, strings},
             {4, 90, 84, clarinet},
             {5, 100, 64, brass},
             {6, 100, 94, trumpet},
             {7, 90, 34, xylo},
             {8, 105, 64, timpani},
             {10, 95, 104, pizz},
             {DRUMS, 90, 64, drums}},
            85};
}

}   // namespace

std::vector<std::pair<std::string, Tune>> all()
{
    // In the order of the game's list: the Options page's tune numbers.
    static_assert(DataFiles::TUNES.size() == 4);
    std::vector<std::pair<std::string, Tune>> tunes{{DataFiles::TUNES[0], fortuna()},
                                                    {DataFiles::TUNES[1], raining()},
                                                    {DataFiles::TUNES[2], mars()},
                                                    {DataFiles::TUNES[3], infernal()}};
    // Each tune's own balance stays; these bring the four to one loudness,
    // about -18.5 dBFS RMS at the loudest music volume (measured through the
    // game's synth by the mix test), so the start volume a step lower plays
    // them at about -20 and the loudest still leaves the battle room.
    constexpr int LEVEL_PERCENT[] = {64, 111, 87, 89};
    for (size_t i = 0; i < tunes.size(); ++i)
        tunes[i].second.volumePercent = tunes[i].second.volumePercent * LEVEL_PERCENT[i] / 100;
    return tunes;
}

}   // namespace tunes
