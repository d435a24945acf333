// TurnedSprite: a small sprite (rounds, cases, shells) turned to each of the
// 256 angles once, the first time it is drawn at that angle, and kept, so
// drawing it turned again is a plain masked copy. The kept pictures are
// exactly what rotatedSprite::draw puts on the screen: each is that call's
// output on a see-through canvas, cut to the pixels it drew. Near the clipping
// edges the turn is drawn live as before, so clipping never has to agree
// between the two ways.
#pragma once

#include <allegro.h>

class TurnedSprite {
public:
    // Sprites up to this size in both directions are worth keeping: 256
    // pictures of a few hundred pixels each.
    static constexpr int MAX_SIZE = 16;   // pixels
    static constexpr int ANGLES = 256;    // one turn in library units

    // The picture the turns were made from; draw() turns anything else live.
    BITMAP* source;

    // Keeps the turns of `sprite` (no more than MAX_SIZE in each direction)
    // as they are first drawn.
    explicit TurnedSprite(BITMAP* sprite);
    ~TurnedSprite();
    TurnedSprite(const TurnedSprite&) = delete;
    TurnedSprite& operator=(const TurnedSprite&) = delete;

    static bool isSmall(const BITMAP* sprite);

    // rotatedSprite::draw(dest, sprite, x, y, angle), from the kept turn when
    // `sprite` is the source and the whole canvas lies inside dest's clipping.
    void draw(BITMAP* dest, BITMAP* sprite, int x, int y, int angle) const;

private:
    // Turns the source to `angle` and keeps the picture; false when a
    // picture could not be made.
    bool keep(int angle) const;

    // Each kept turn is cut to the pixels it drew and placed at an offset from
    // the sprite's unturned top-left corner. They are filled while drawing,
    // which otherwise only reads: they are pixels only, never game state,
    // and a turn made now is the one any later frame would have made, so no
    // frame shows anything else for having made them.
    mutable bool made[ANGLES];
    mutable bool failed;             // a picture could not be made: turn live
    mutable BITMAP* turns[ANGLES];   // nullptr where the turn drew nothing
    mutable int lefts[ANGLES];       // pixels
    mutable int tops[ANGLES];        // pixels
};
