#include <gtest/gtest.h>

#include <allegro.h>

#include "support/Headless.h"
#include "support/LiveDrawing.h"
#include "world/RotatedSprite.h"
#include "world/TurnedSprite.h"

namespace {

constexpr int TURN_FIELD_W = 192;   // pixels
constexpr int TURN_FIELD_H = 112;   // pixels

// Every angle of one turn, and some from the turns before and after and far
// beyond, which draw as their angle within one turn.
bool turnAngleTried(int angle)
{
    return (angle >= 0 && angle < 256) || (angle >= -300 && angle < -280) ||
           (angle >= 250 && angle < 270) || angle == 1000 || angle == 100000;
}

// A 16 x 16 sprite of four colours with see-through holes, so a turn placed
// a pixel off, mirrored or cut short shows.
BITMAP* patternedSprite()
{
    BITMAP* sprite = create_bitmap(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool hole = (x + 2 * y) % 7 == 0;
            putpixel(sprite, x, y,
                     hole ? makecol(255, 0, 255) : makecol(16 * x, 16 * y, x < 8 ? 40 : 220));
        }
    }
    return sprite;
}

void fillTurnField(BITMAP* field)
{
    for (int y = 0; y < field->h; ++y) {
        for (int x = 0; x < field->w; ++x)
            putpixel(field, x, y, makecol(x, y * 2, 100));
    }
}

struct TurnPlace {
    int x;
    int y;
    bool clipped;   // a clipping rectangle inside the field
};

// Inside, touching every edge and beyond each, and inside a clipping
// rectangle both well within and across its edges.
const TurnPlace TURN_PLACES[] = {
    {90, 50, false},   {8, 8, false},    {0, 0, false},   {-6, 30, false}, {176, 96, false},
    {190, 110, false}, {60, -12, false}, {100, 60, true}, {42, 31, true},  {150, 88, true}};

}   // namespace

// Every angle of a turn, and angles beyond one turn either way, at every place:
// the kept turn puts down exactly the pixels the live turn does.
TEST(TurnedSprite, DrawsWhatTheLiveTurnDrawsAtEveryAngleAndPlace)
{
    headless::start();
    BITMAP* sprite = patternedSprite();
    const TurnedSprite turns(sprite);
    BITMAP* live = create_bitmap(TURN_FIELD_W, TURN_FIELD_H);
    BITMAP* kept = create_bitmap(TURN_FIELD_W, TURN_FIELD_H);
    int drawn = 0;
    for (const TurnPlace& place : TURN_PLACES) {
        for (int angle = -300; angle <= 100000; ++angle) {
            if (!turnAngleTried(angle))
                continue;
            fillTurnField(live);
            fillTurnField(kept);
            if (place.clipped) {
                set_clip_rect(live, 40, 30, 159, 89);
                set_clip_rect(kept, 40, 30, 159, 89);
            } else {
                set_clip_rect(live, 0, 0, TURN_FIELD_W - 1, TURN_FIELD_H - 1);
                set_clip_rect(kept, 0, 0, TURN_FIELD_W - 1, TURN_FIELD_H - 1);
            }
            rotatedSprite::draw(live, sprite, place.x, place.y, angle);
            turns.draw(kept, sprite, place.x, place.y, angle);
            const headless::FrameDifference d = headless::compareFrames(live, kept);
            ASSERT_EQ(d.pixels, 0) << "angle " << angle << " at " << place.x << ", " << place.y
                                   << ": first at " << d.x << ", " << d.y;
            fillTurnField(kept);
            drawn += headless::compareFrames(live, kept).pixels > 0;
        }
    }
    // The comparison saw the sprite almost everywhere (not where it lies
    // wholly outside the field or the clipping).
    EXPECT_GT(drawn, 7 * 256);
    destroy_bitmap(kept);
    destroy_bitmap(live);
    destroy_bitmap(sprite);
}

TEST(TurnedSprite, TurnsAnyOtherPictureLiveAndKeepsOnlySmallOnes)
{
    headless::start();
    BITMAP* sprite = patternedSprite();
    BITMAP* other = patternedSprite();
    clear_to_color(other, makecol(10, 200, 10));
    const TurnedSprite turns(sprite);
    BITMAP* live = create_bitmap(TURN_FIELD_W, TURN_FIELD_H);
    BITMAP* kept = create_bitmap(TURN_FIELD_W, TURN_FIELD_H);
    fillTurnField(live);
    fillTurnField(kept);
    rotatedSprite::draw(live, other, 32, 22, 37);
    turns.draw(kept, other, 32, 22, 37);
    EXPECT_EQ(headless::compareFrames(live, kept).pixels, 0);
    EXPECT_EQ(getpixel(kept, 40, 30), makecol(10, 200, 10));

    BITMAP* wide = create_bitmap(17, 16);
    BITMAP* tall = create_bitmap(16, 17);
    EXPECT_TRUE(TurnedSprite::isSmall(sprite));
    EXPECT_FALSE(TurnedSprite::isSmall(wide));
    EXPECT_FALSE(TurnedSprite::isSmall(tall));
    EXPECT_FALSE(TurnedSprite::isSmall(nullptr));
    for (BITMAP* b : {tall, wide, kept, live, other, sprite})
        destroy_bitmap(b);
}
