#include "defences/Shell.h"

#include <cstdlib>

#include "defences/Gunnery.h"
#include "defences/SmokeTrail.h"
#include "env/SoundBank.h"
#include "world/RandomDraws.h"
#include "world/RotatedSprite.h"
#include "world/TurnedSprite.h"

namespace {

constexpr float SHELL_SPEED = 10.0f;          // pixels per tick
constexpr double FUSE_STEP = -10.0;           // pixels of distance per tick of fuse
constexpr int SABOT_FUSE = -200;              // ticks
constexpr int FADED_AFTER = 13;               // fuse ticks; then the shell switches off
constexpr int FRAGMENT_SPREAD = 1000;         // hundredths of a pixel per tick, both ways
constexpr float FRAGMENT_HEAD_START = 4.0f;   // ticks of motion given at the burst
constexpr int CLOUD_GREY = 50;
constexpr int CLOUD_START_SIZE = 10;   // pixels
constexpr int CLOUD_END_SIZE = 90;     // pixels
constexpr int CLOUD_LIFETIME = 20;     // ticks
constexpr int SPRITE_HALF = 8;         // pixels, half the 16-pixel shell art

}   // namespace

Shell::Shell()
    : position(new Vertex()), smoke(new SmokeTrail()), soundBank(nullptr), sabotBitmap(nullptr),
      shellBitmap(nullptr), sabotTurns(nullptr), shellTurns(nullptr), isSabot(false), active(false),
      fuse(0), angle(0)
{
    for (int i = 0; i < FRAGMENT_COUNT; ++i) {
        fragments[i] = new Vertex();
        fragmentLive[i] = 0;
    }
}

Shell::~Shell()
{
    delete position;
    for (Vertex* fragment : fragments) {
        delete fragment;
    }
    delete smoke;
}

void Shell::fire(const Vertex& from, const Vertex& to)
{
    // Local copies: the caller may hand in a point that this shell's own
    // position is about to overwrite.
    const Vertex source = from;
    const Vertex target = to;
    const float distance = source.distanceTo(target);

    position->copyFrom(source);
    angle = rotatedSprite::angleTowards(source, target);

    // An explosion (the target is the source) bursts before it moves and draws
    // no random numbers for its velocity.
    if (distance != 0.0f) {
        gunnery::aimedVelocity(source, target, SHELL_SPEED, *position);
    } else {
        position->nx = 0.0f;
        position->ny = 0.0f;
    }

    fuse = isSabot ? SABOT_FUSE : static_cast<int>(distance / FUSE_STEP);
    active = true;
    for (int i = 0; i < FRAGMENT_COUNT; ++i) {
        fragmentLive[i] = -1;
    }
}

void Shell::burst()
{
    fuse = 0;
    if (soundBank != nullptr) {
        soundBank->play(SoundBank::FLAK, *position);
    }
    for (int i = 0; i < FRAGMENT_COUNT; ++i) {
        Vertex* fragment = fragments[i];
        fragment->copyFrom(*position);
        fragmentLive[i] = 1;
        fragment->nx = static_cast<float>((RandomDraws::next() % FRAGMENT_SPREAD - 500.0) / 100);
        fragment->ny = static_cast<float>((RandomDraws::next() % FRAGMENT_SPREAD - 500.0) / 100);
        fragment->x += fragment->nx * FRAGMENT_HEAD_START;
        fragment->y += fragment->ny * FRAGMENT_HEAD_START;
    }
    smoke->setColour(CLOUD_GREY, CLOUD_GREY, CLOUD_GREY);
    smoke->start(*position, CLOUD_START_SIZE, CLOUD_END_SIZE, CLOUD_LIFETIME);
}

void Shell::update()
{
    if (fuse == 0) {
        burst();
    }
    // Switched off here, the shell still finishes this update; the World
    // simply stops updating and drawing it.
    if (fuse > FADED_AFTER) {
        active = false;
    }
    fuse += 1;
    if (fuse < 0) {
        position->x += position->nx;
        position->y += position->ny;
    } else {
        for (Vertex* fragment : fragments) {
            fragment->x += fragment->nx;
            fragment->y += fragment->ny;
        }
    }
    smoke->advance();
}

void Shell::draw(BITMAP* dest)
{
    if (smoke->isActive()) {
        smoke->draw(dest);
    }

    if (fuse < 0) {
        BITMAP* sprite = isSabot ? sabotBitmap : shellBitmap;
        const TurnedSprite* turns = isSabot ? sabotTurns : shellTurns;
        const int x = static_cast<int>(position->x - SPRITE_HALF);
        const int y = static_cast<int>(position->y - SPRITE_HALF);
        if (turns)
            turns->draw(dest, sprite, x, y, angle);
        else
            rotatedSprite::draw(dest, sprite, x, y, angle);
        return;
    }

    // Fragments start white and fade toward yellow; in their last tick they
    // take the sky's colour.
    int red = 155;
    int green = 155;
    int blue = 255;
    if (fuse <= FADED_AFTER) {
        const double t = fuse / 30.0;
        red = green = gunnery::clampColour(static_cast<int>((1 - t) * 255 + t * 155));
        blue = gunnery::clampColour(static_cast<int>((1 - t) * 255));
    }
    const int colour = makecol(red, green, blue);
    for (int i = 0; i < FRAGMENT_COUNT; ++i) {
        if (fragmentLive[i] > 0) {
            const Vertex* f = fragments[i];
            rectfill(dest, static_cast<int>(f->x - 1), static_cast<int>(f->y - 1),
                     static_cast<int>(f->x + 1), static_cast<int>(f->y + 1), colour);
        }
    }
}
