// flakline_soundcheck: plays the game's sounds through the game's own sound
// set-up, for the audio test. It makes GAME_DIR its working folder, reads
// GAME_DIR/allegro.cfg, installs sound as the game does and checks that
// music goes through Allegro's DIGMID synth.
//
//   flakline_soundcheck GAME_DIR drivers       only report the drivers
//   flakline_soundcheck GAME_DIR sound FILE    play sounds/FILE
//   flakline_soundcheck GAME_DIR tune FILE     play Menues/FILE for a while
//
// Exit codes: 0 played, 2 usage, 3 no sound system or wrong MIDI driver,
// 4 the file does not load.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int SOUND_MS = 600;   // long enough for every effect's attack
constexpr int TUNE_MS = 2500;   // a few bars of music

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
