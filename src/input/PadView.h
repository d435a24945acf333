// PadView: what the pad asks of the game between ticks, read-only and
// outside any tick: whether the game-over page asks for a name (the letter
// picker takes the pad's buttons then), how many of the player's defences
// stand (one fewer than before the last tick is a pulse of rumble), and
// whether the player wants rumble at all. The pad never reaches into the
// game, and the game never calls the pad: play stays free of devices.
#pragma once

class PadView {
public:
    virtual ~PadView() = default;

    virtual bool namePrompt() const = 0;
    // The cannons and nests standing in a battle in play or just ended; -1
    // anywhere else, so a new battle or a page change is never taken for a
    // loss.
    virtual int defencesStanding() const = 0;
    virtual bool rumbleWanted() const = 0;
};
