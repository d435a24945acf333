// MenuPadView: the pad's read-only view of the Menu between ticks (PadView):
// the game-over page's name prompt, the defences standing in a battle in
// play, and the player's rumble option. It only reads the Menu (the
// high-score table's rule takes its rows as they may be written).
#pragma once

#include "input/PadView.h"

class Menu;

class MenuPadView : public PadView {
public:
    explicit MenuPadView(Menu& menu);

    bool namePrompt() const override;
    int defencesStanding() const override;
    bool rumbleWanted() const override;

    Menu& menu;
};
