// flakline_soundcheck: plays the game's sounds through the game's own sound
// set-up, for the audio test. It makes GAME_DIR its working folder, reads
// GAME_DIR/allegro.cfg, installs sound as the game does and checks that
// music goes through Allegro's DIGMID synth.
//
//   flakline_soundcheck GAME_DIR drivers       only report the drivers
//   flakline_soundcheck GAME_DIR sound FILE    play sounds/FILE
//   flakline_soundcheck GAME_DIR tune FILE     play Menues/FILE for a while
//   flakline_soundcheck GAME_DIR battle CAPTURE SECONDS TUNE|- SOURCES [MUSIC [VOLUME]]
//       plays SECONDS of a busy battle's sounds, at the levels the game
//       starts with, over the tune (or none for -). SOURCES picks what
//       sounds: "effects", "voices", "effects+voices", or
//       "music" for the tune alone, ducked all the same. MUSIC (0 to 10)
//       is the game's music volume, VOLUME (0 to 10) its effects volume;
//       both default to the game's start values. In a battle (SOURCES
//       other than "none") each announcement ducks the other effects and
//       the tune for its length and the hold after it (Ducking) on its
//       schedule, whether or not SOURCES lets it sound, and prints
//       "voice FILE START LENGTH" (seconds of capture) on stdout, so the
//       test finds it in a capture with voices and in one without. The capture
//       outruns the clock with ALSA's null device, so the battle keeps
//       time by the size of CAPTURE, the file ALSA writes: the effects
//       land in the captured sound as densely as in a real battle.
//
// Exit codes: 0 played, 2 usage, 3 no sound system or wrong MIDI driver,
// 4 the file does not load.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "env/Ducking.h"
#include "env/MusicVolume.h"

namespace {

constexpr int SOUND_MS = 600;   // long enough for every effect's attack
constexpr int TUNE_MS = 2500;   // a few bars of music

constexpr double CAPTURE_BYTES_PER_SECOND = 44100.0 * 4;   // 16-bit stereo
constexpr double HOLD_SECONDS =
    static_cast<double>(Ducking::HOLD_TICKS) / Ducking::TICKS_PER_SECOND;

// The bank's loudness by position, at full volume: the guns and defences
// low in the middle (255), planes and bursts up in the sky, the panel's
// voices from its corner. The effects volume scales them by tenths.
constexpr int GROUND = 255;
constexpr int SKY = 185;
constexpr int PANEL = 193;
constexpr int START_VOLUME = 9;   // of 10, the game's

// One sound of the battle: `file` every `period` seconds from `first`, for
// `on` seconds of every `cycle` (a held button, a run of planes).
struct Beat {
    const char* file;
    bool voice;
    double first, period, on, cycle;
    int volume, pan;
};

// A busy battle: both guns held in bursts, salvoes with their bursts in the
// sky, planes overhead, wrecks, screams, and an announcement every few
// seconds, many at once at the worst moments.
const Beat BATTLE[] = {
    {"guns.wav", false, 0.0, 0.08, 3.0, 4.0, GROUND, 100},
    {"cannon.wav", false, 0.3, 0.48, 2.5, 3.5, GROUND, 128},
    {"flack.wav", false, 1.2, 0.48, 2.5, 3.5, SKY, 90},
    {"jet.wav", false, 0.0, 0.48, 6.0, 9.0, SKY, 60},
    {"prop.wav", false, 2.0, 0.48, 7.0, 11.0, SKY, 190},
    {"chink1.wav", false, 1.5, 0.6, 2.0, 5.0, SKY, 80},
    {"crash1.wav", false, 4.0, 7.0, 7.0, 7.0, GROUND, 150},
    {"crash2.wav", false, 7.5, 9.0, 9.0, 9.0, GROUND, 100},
    {"flack.wav", false, 4.0, 7.0, 7.0, 7.0, SKY, 160},
    {"argh1.wav", false, 3.0, 5.0, 5.0, 5.0, GROUND, 140},
    {"splat.wav", false, 5.5, 6.0, 6.0, 6.0, GROUND, 120},
    {"splashbg.wav", false, 6.0, 11.0, 11.0, 11.0, GROUND, 40},
    {"GunJam.wav", false, 9.0, 13.0, 13.0, 13.0, GROUND, 100},
    // Every announcement that speaks in a battle, once in 16 s, one after
    // another.
    {"newMG.wav", true, 0.5, 16.0, 16.0, 16.0, PANEL, 60},
    {"newCannon.wav", true, 2.2, 16.0, 16.0, 16.0, PANEL, 60},
    {"loadSabbot.wav", true, 3.9, 16.0, 16.0, 16.0, PANEL, 60},
    {"nomore.wav", true, 5.6, 16.0, 16.0, 16.0, PANEL, 60},
    {"newSabbot.wav", true, 7.3, 16.0, 16.0, 16.0, PANEL, 60},
    {"newMine.wav", true, 9.0, 16.0, 16.0, 16.0, PANEL, 60},
    {"nobuild.wav", true, 10.7, 16.0, 16.0, 16.0, PANEL, 60},
    {"canargh.wav", true, 12.4, 16.0, 16.0, 16.0, PANEL, 60},
    {"canover.wav", true, 14.1, 16.0, 16.0, 16.0, PANEL, 60},
};

double capturedSeconds(const char* capture)
{
    struct stat info;
    if (stat(capture, &info) != 0)
        return 0;
    return static_cast<double>(info.st_size) / CAPTURE_BYTES_PER_SECOND;
}

int battle(const char* capture, double seconds, const char* tune, const std::string& sources,
           int musicVolume, int volume)
{
    MusicVolume::apply(musicVolume);
    const bool effects = sources.find("effects") != std::string::npos;
    const bool voices = sources.find("voices") != std::string::npos;
    const bool ducks = sources != "none";
    std::vector<SAMPLE*> samples;
    for (const Beat& beat : BATTLE) {
        SAMPLE* s = load_wav((std::string("sounds/") + beat.file).c_str());
        if (!s)
            return 4;
        samples.push_back(s);
    }
    if (std::strcmp(tune, "-") != 0) {
        MIDI* m = load_midi((std::string("Menues/") + tune).c_str());
        if (!m || play_midi(m, 1) != 0)
            return 4;
    }
    std::vector<double> next;
    for (const Beat& beat : BATTLE)
        next.push_back(beat.first);
    std::vector<const SAMPLE*> effectSamples;
    for (size_t i = 0; i < samples.size(); ++i)
        if (!BATTLE[i].voice)
            effectSamples.push_back(samples[i]);
    Ducking ducking;
    double duckedUntil = 0;
    for (double now = 0; now < seconds; now = capturedSeconds(capture)) {
        if (ducking.on && now >= duckedUntil) {
            ducking.restore();
            MusicVolume::apply(musicVolume);
        }
        // The announcements first, as the game's bank ducks the effects that
        // start in the same update as a voice.
        for (int voicePass = 1; voicePass >= 0; --voicePass) {
            for (size_t i = 0; i < next.size(); ++i) {
                const Beat& beat = BATTLE[i];
                if (beat.voice != (voicePass == 1) || now < next[i])
                    continue;
                const bool held = std::fmod(next[i], beat.cycle) < beat.on;
                const int level = beat.volume * volume / 10;
                if (beat.voice && held && ducks) {
                    const double length = static_cast<double>(samples[i]->len) / samples[i]->freq;
                    duckedUntil = std::max(duckedUntil, now + length + HOLD_SECONDS);
                    std::printf("voice %s %.3f %.3f\n", beat.file, now, length);
                    if (!ducking.on) {
                        ducking.lower(effectSamples.data(), static_cast<int>(effectSamples.size()));
                        MusicVolume::apply(musicVolume, true);
                    }
                }
                const bool lowered = ducking.on && !beat.voice;
                if (held && (beat.voice ? voices : effects)) {
                    const int voice = play_sample(samples[i], Ducking::applied(level, lowered),
                                                  beat.pan, 1000, 0);
                    if (lowered)
                        ducking.started(voice, samples[i], level);
                }
                next[i] += beat.period;
            }
        }
        rest(1);
    }
    std::fflush(stdout);
    stop_midi();
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: flakline_soundcheck GAME_DIR drivers|sound FILE|tune FILE\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", argv[1]);
        return 2;
    }
    if (allegro_init() != 0)
        return 3;
    // The game finds allegro.cfg beside its executable; this program lives
    // elsewhere, so it reads the game's file explicitly.
    set_config_file("allegro.cfg");
    install_timer();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        std::fprintf(stderr, "install_sound: %s\n", allegro_error);
        return 3;
    }
    std::fprintf(stderr, "digi %s, midi %s\n", digi_driver ? digi_driver->ascii_name : "none",
                 midi_driver ? midi_driver->ascii_name : "none");
    if (!midi_driver || midi_driver->id != MIDI_DIGMID) {
        std::fprintf(stderr, "music is not played by DIGMID\n");
        return 3;
    }
    std::string mode = argv[2];
    if (mode == "drivers")
        return 0;
    if (argc < 4)
        return 2;
    if (mode == "sound") {
        SAMPLE* s = load_wav((std::string("sounds/") + argv[3]).c_str());
        if (!s)
            return 4;
        play_sample(s, 255, 128, 1000, 0);
        rest(SOUND_MS);
        return 0;
    }
    if (mode == "battle") {
        if (argc < 7)
            return 2;
        const int music = argc > 7 ? std::atoi(argv[7]) : MusicVolume::START;
        const int volume = argc > 8 ? std::atoi(argv[8]) : START_VOLUME;
        return battle(argv[3], std::atof(argv[4]), argv[5], argv[6], music, volume);
    }
    if (mode == "tune") {
        MIDI* m = load_midi((std::string("Menues/") + argv[3]).c_str());
        if (!m)
            return 4;
        if (play_midi(m, 1) != 0)
            return 4;
        rest(TUNE_MS);
        stop_midi();
        return 0;
    }
    return 2;
}
END_OF_MAIN()
