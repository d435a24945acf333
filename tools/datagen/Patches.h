// Patches: what makes the music play through Allegro's own software synth
// (DIGMID) on Linux. From TiMidity's freepats index it writes a GUS-style
// patches/default.cfg (melodic programs numbered from 1, drums between
// "129 begin_multipatch" and "end_multipatch"), links patches/Tone_000 and
// patches/Drum_000 to the installed patch folders, and writes allegro.cfg
// choosing ALSA for samples and DIGMID for music. Paths are relative to the
// game folder, which the game makes its working folder at start.
#pragma once

#include <string>

namespace patches {

constexpr const char* FREEPATS_INDEX = "/etc/timidity/freepats.cfg";

// Writes the index, the links and allegro.cfg into `gameDir`; returns false
// with a message in `error` when freepats is not installed.
bool write(const std::string& gameDir, std::string& error);

}   // namespace patches
