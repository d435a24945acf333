// LetterPicker: the name entry of the game-over page for a player on a pad.
// One letter is shown under the name; up steps on through A to Z and then
// a space, round to A again, down steps back, and the pad's type button sends the letter shown
// as the key that types it, so the page takes the name from the same key
// presses as from a keyboard. A held direction steps again after a short
// wait, then quickly, as a held key repeats.
#pragma once

class LetterPicker {
public:
    static constexpr int CHOICES = 27;   // A..Z, then the space

    LetterPicker();

    // One tick of the d-pad's up and down as held now.
    void tick(bool up, bool down);
    // The letter shown: 'A'..'Z', or ' ' for the space.
    char letter() const;
    // The library's key code that types the letter shown.
    int keyCode() const;

    int choice;   // 0..CHOICES-1
    // Shown (drawn under the name, taking the pad's buttons) while the name
    // prompt is up and the last input came from a pad.
    bool shown;
    int heldTicks;   // how long the one direction held has been held
    int heldWay;     // 1 up, -1 down, 0 neither
};
