#include "enemies/Ork.h"

#include <cstdlib>

#include "enemies/EnemyPieces.h"
#include "env/Terrain.h"
#include "world/RandomDraws.h"

namespace {

constexpr int MAX_AGE = 500;        // ticks; older orks are removed
constexpr int CHUTE_OPEN_AGE = 8;   // ticks; the chute is open above this age
constexpr int START_AGE = -1;       // ticks
constexpr float START_DRAG = 0.7f;
constexpr float DRIFT_SPEED = 2.5f;   // pixels per tick; the open chute brakes down to it
constexpr int LAST_FALL_FRAME = 5;
constexpr int LAST_RUN_COUNT = 15;   // a running ork shows frame count / 2
constexpr int LAST_POUND_FRAME = 5;
constexpr int LAND_LINE_SPREAD = 20;      // pixels of ground lines, one per ork
constexpr int LAND_LINE_TOP = 55;         // pixels above the bottom of the screen
constexpr float GIB_SINK_DEPTH = 15.0f;   // pixels below its resting line a piece splashes
constexpr int GIB_SPLASH_SIZE = 8;
constexpr int PARKED_BELOW_SCREEN = 55;   // pixels below the bottom edge

constexpr int BODY_HALF_WIDTH = 16;      // pixels
constexpr int BODY_HEIGHT = 20;          // pixels, in the air
constexpr int BODY_HEIGHT_GROUND = 24;   // pixels, running or pounding
constexpr int CHUTE_HALF_WIDTH = 20;     // pixels
constexpr int CHUTE_TOP = 60;            // pixels above the feet
constexpr int CHUTE_BOTTOM = 20;         // pixels above the feet
constexpr int BODY_BOX = 0;              // first of the body box's four corners in pieces
constexpr int CHUTE_BOX = 4;             // first of the chute box's four corners in pieces

// Where each picture's top-left corner sits from the ork's feet, in pixels:
// the chute hangs centred above the head, the pictures stand on the feet.
constexpr int CHUTE_PICTURE_LEFT = 9;     // half the chute picture's width
constexpr int CHUTE_PICTURE_RISE = 52;    // the chute's top above the feet
constexpr int FALL_PICTURE_LEFT = 16;     // half the falling picture's width
constexpr int FALL_PICTURE_RISE = 32;     // the falling picture's height
constexpr int DRIFT_PICTURE_LEFT = 20;    // half the drifting picture's width
constexpr int DRIFT_PICTURE_RISE = 60;    // the drifting picture's height, chute included
constexpr int GROUND_PICTURE_RISE = 34;   // the running and pounding pictures' height

}   // namespace

Ork::Ork()
    : kind(SOLDIER), state(FREE), frame(0), health(0), age(0), hasChute(false),
      pieces(), pieceAngles{}, pieceLanded{}, terrain(nullptr), drag(0.0f), position(), vx(0.0f),
      vy(0.0f), fallFrames{}, runFrames{}, gibBitmaps{},
      driftBitmap(nullptr), chuteFrames{}, poundFrames{}, bombBitmap(nullptr),
      bombDriftBitmap(nullptr)
{}

void Ork::spawn(int dropKind, const Vertex& from)
{
    // One number decides both how soon the chute opens and the sideways drift.
    const int r = RandomDraws::next();
    position.copyFrom(from);
    kind = dropKind;
    health = 3;
    age = START_AGE;
    if (kind == SOLDIER) {
        switch (r % 20) {
        case 1:
            age = -10;
            break;
        case 2:
        case 3:
            age = -5;
            break;
        case 18:
            age = 2;
            break;
        default:
            break;
        }
    } else {
        health = 2;
    }
    state = FALLING;
    frame = 0;
    hasChute = true;
    drag = START_DRAG;
    const int d = r % 20;
    vx = r % 2 == 1 ? d * d / 200.0f : d * d / -200.0f;
    vy = 0.0f;
    position.z =
        static_cast<float>(RandomDraws::next() % LAND_LINE_SPREAD + SCREEN_H - LAND_LINE_TOP);
}

void Ork::update()
{
    ++age;
    if (age > MAX_AGE) {
        state = FREE;
        return;
    }
    switch (state) {
    case FALLING:
        vy = fallStep(vy);
        position.y += vy;
        position.x += vx;
        if (++frame > LAST_FALL_FRAME)
            frame = 0;
        if (age > CHUTE_OPEN_AGE && hasChute)
            state = DRIFTING;
        break;
    case DRIFTING:
        // No gravity under the canopy: the speed is braked down to the drift
        // speed and then stays as it is.
        if (vy > DRIFT_SPEED)
            vy *= drag;
        position.y += vy;
        position.x += vx;
        if (!hasChute)
            state = FALLING;
        break;
    case RUNNING:
        position.x += vx;
        position.y += vy;
        if (++frame > LAST_RUN_COUNT)
            frame = 0;
        --age;
        // Only the step from grass onto water turns it; an ork already
        // running over water keeps going.
        if (!terrain->isLand(position.x) && terrain->isLand(position.x - vx))
            vx = -vx;
        break;
    case POUNDING:
        if (++frame > LAST_POUND_FRAME)
            frame = 0;
        --age;
        if (RandomDraws::next() % 100 == 1)
            state = RUNNING;
        break;
    case GIBBED:
        enemyPieces::fly(pieces, pieceLanded, pieceAngles, PIECE_COUNT, *terrain, GIB_SINK_DEPTH,
                         GIB_SPLASH_SIZE, static_cast<float>(SCREEN_H + PARKED_BELOW_SCREEN));
        break;
    default:
        break;
    }
}

void Ork::gib()
{
    state = GIBBED;
    for (int i = 0; i < PIECE_COUNT; ++i) {
        Vertex& p = pieces[i];
        p.copyFrom(position);
        p.z += static_cast<float>(RandomDraws::next() % 10 - 1);
        p.nx = static_cast<float>((RandomDraws::next() % 511 - 255) / 40);
        p.ny = static_cast<float>(-(RandomDraws::next() % 338) / 20);
        pieceAngles[i] = 0;
        pieceLanded[i] = false;
    }
}

void Ork::updateHitBoxes()
{
    const float x = position.x;
    const float y = position.y;
    const float h = state == RUNNING || state == POUNDING ? BODY_HEIGHT_GROUND : BODY_HEIGHT;
    const float w = BODY_HALF_WIDTH;
    enemyPieces::setBox(&pieces[BODY_BOX], x - w, y - h, x + w, y);
    const float cw = CHUTE_HALF_WIDTH;
    enemyPieces::setBox(&pieces[CHUTE_BOX], x - cw, y - CHUTE_TOP, x + cw, y - CHUTE_BOTTOM);
}

bool Ork::chuteContains(float x, float y) const
{
    return hasChute && enemyPieces::boxContains(&pieces[CHUTE_BOX], x, y);
}

bool Ork::bodyContains(float x, float y) const
{
    return enemyPieces::boxContains(&pieces[BODY_BOX], x, y);
}

void Ork::draw(BITMAP* dest)
{
    const float x = position.x;
    const float y = position.y;
    switch (state) {
    case FALLING:
        // The chute unfolds over ages 1 to 8, two ticks per picture, behind
        // the body.
        if (age >= 1 && age <= CHUTE_OPEN_AGE)
            draw_sprite(dest, chuteFrames[(age - 1) / 2], static_cast<int>(x - CHUTE_PICTURE_LEFT),
                        static_cast<int>(y - CHUTE_PICTURE_RISE));
        if (kind == BOMB)
            draw_sprite(dest, bombBitmap, static_cast<int>(x - bombBitmap->w / 2),
                        static_cast<int>(y - bombBitmap->h));
        else
            draw_sprite(dest, fallFrames[frame], static_cast<int>(x - FALL_PICTURE_LEFT),
                        static_cast<int>(y - FALL_PICTURE_RISE));
        break;
    case DRIFTING:
        if (kind == BOMB)
            draw_sprite(dest, bombDriftBitmap, static_cast<int>(x - bombDriftBitmap->w / 2),
                        static_cast<int>(y - bombDriftBitmap->h));
        else
            draw_sprite(dest, driftBitmap, static_cast<int>(x - DRIFT_PICTURE_LEFT),
                        static_cast<int>(y - DRIFT_PICTURE_RISE));
        break;
    case RUNNING:
    case POUNDING: {
        // An ork that has just switched from running may carry a larger count
        // than the pounding pictures have.
        if (state == POUNDING && frame > LAST_POUND_FRAME)
            frame = 0;
        BITMAP* const* frames = state == RUNNING ? runFrames : poundFrames;
        BITMAP* picture = state == RUNNING ? runFrames[frame / 2] : poundFrames[frame];
        const int left = static_cast<int>(x - frames[0]->w / 2);
        const int top = static_cast<int>(y - GROUND_PICTURE_RISE);
        if (vx < 0.0f)
            draw_sprite_h_flip(dest, picture, left, top);
        else
            draw_sprite(dest, picture, left, top);
        break;
    }
    case GIBBED:
        enemyPieces::draw(dest, gibBitmaps, pieces, pieceAngles, PIECE_COUNT);
        break;
    default:
        break;
    }
}

float Ork::fallStep(float v) const
{
    return enemyPieces::fallStep(v);
}
