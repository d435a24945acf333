// ScorePopups: the points of each kill, shown for about a second where it
// happened, rising and fading. They are the player's feedback only: nothing
// in play reads them, they draw no random numbers and the replay checksum
// leaves them out, so showing or hiding them cannot change a game.
//
// The World reports the console's score after every scoring event at the
// place it happened; the difference from the score seen last is the kill's
// worth. A fixed ring of slots holds them, the oldest overwritten first.
// Kills close in place and time stack: a new number that would cover one
// still on screen starts a line above it, and as all of them rise at the
// same speed they never meet afterwards.
#pragma once

#include <allegro.h>

class Vertex;

class ScorePopups {
public:
    static constexpr int SLOT_COUNT = 32;
    static constexpr int LIFE_TICKS = 25;     // a second at 25 ticks a second
    static constexpr int RISE_PER_TICK = 1;   // pixels
    static constexpr int LINE_STEP = 10;      // pixels from one stacked number to the next
    static constexpr int DIGIT_WIDTH = 8;     // pixels, the font's

    struct Popup {
        int points;
        int x;     // pixels, the centre of the number
        int y;     // pixels, where it started
        int age;   // ticks; LIFE_TICKS and above is a free slot
    };

    bool shown;
    int lastScore;
    int nextSlot;
    Popup slots[SLOT_COUNT];

    ScorePopups();

    // A new game: no numbers on screen, the score counted from `score`.
    void reset(int score);
    // After a scoring event: shows the points gained since the last call at
    // `at`. A call that gained nothing shows nothing.
    void scored(int score, const Vertex& at);
    void tick();
    // The top of a live popup's number as it is drawn now, in pixels.
    int drawnY(const Popup& popup) const;
    // Small numbers in the font, from bright yellow fading toward the sky.
    void draw(BITMAP* dest) const;
};
