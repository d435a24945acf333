// Shell: one cannon projectile and its flak burst. Fired from a point toward a
// target, it flies straight at about 10 pixels per tick with a fuse of one tick
// per 10 pixels of distance, then bursts into 20 fragments under a dark smoke
// cloud. A sabot round flies for 200 ticks and is not stopped by what it hits.
// Fired from a point to the same point, a shell is a plain explosion: it bursts
// at its next update without moving.
//
// The fuse tells the phase: negative while flying, 0 when the burst is due at
// the next update, 1 to 15 while the fragments fly. The World pools 100 shells,
// updates and draws the active ones, and lowers fragmentLive for fragments that
// hit something.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class SmokeTrail;
class SoundBank;
class TurnedSprite;

class Shell {
public:
    static constexpr int FRAGMENT_COUNT = 20;

    Vertex* position;                    // x, y = where it is; nx, ny = velocity
    Vertex* fragments[FRAGMENT_COUNT];   // x, y and velocity of each fragment
    int fragmentLive[FRAGMENT_COUNT];    // -1 none, 1 live and drawn, 0 spent on a hit
    SmokeTrail* smoke;                   // the burst cloud
    SoundBank* soundBank;                // not owned; set by the World
    BITMAP* sabotBitmap;
    BITMAP* shellBitmap;
    // Their kept turns, shared and owned by the World; null turns them live.
    const TurnedSprite* sabotTurns;
    const TurnedSprite* shellTurns;
    bool isSabot;   // set by the firer before fire()
    bool active;
    int fuse;    // ticks relative to the burst
    int angle;   // sprite angle, 256 to the full turn

    Shell();
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    void fire(const Vertex& from, const Vertex& to);
    void burst();
    void update();
    void draw(BITMAP* dest);
};
