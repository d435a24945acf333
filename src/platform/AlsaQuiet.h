// AlsaQuiet: keeps the ALSA library's own error messages off the terminal.
// While the sound drivers are probed, ALSA reports every missing card and
// device on stderr; the game already says in one line when it plays
// silently, so that chatter only alarms the player.
#pragma once

class AlsaQuiet {
public:
    // Installs a silent error handler in the ALSA library the sound drivers
    // will use. Harmless where ALSA is not installed. Call before sound is
    // installed.
    static void silence();
};
