// Console: the player's side of the game in numbers. It keeps the score, the
// threat level that sets how hard the enemy pushes, the stocks of deployable
// defences with their limits and refill timers, the sabot rounds and the
// tallies shown when a game ends. It owns the control panel at the right edge
// of the playing screen (drawPanel).
//
// The World tells it what happened (a plane downed, an ork shot or lost, a
// deployment wanted) and asks it three random questions: which plane kind to
// launch, what a plane drops and how long to wait before the next launch.
// Every rand() call here is part of the game's fixed sequence, so the order of
// the calls inside each operation matters.
#pragma once

#include <allegro.h>

#include "world/Vertex.h"

class SoundBank;

class Console {
public:
    static constexpr int PLANE_KINDS = 4;
    // The panel covers this strip at the right edge: the crosshair, the
    // planes and the start position all keep left of it.
    static constexpr int PANEL_WIDTH = 130;   // pixels

    int ticks;
    SoundBank* soundBank;
    // Where the console's sounds come from; the menus play theirs here too.
    Vertex soundPosition;
    int score;
    int threat;
    int planesDowned[PLANE_KINDS];
    int orksKilled;
    int launchesBeforeBreak;
    int lastMineRefill;
    int mineRefillInterval;
    int lastNestRefill;
    int nestRefillInterval;
    int lastCannonRefill;
    int cannonRefillInterval;
    int lastSabotRefill;
    int sabotRefillInterval;
    int mineFieldsDeployed;
    int nestsDeployed;
    int cannonsDeployed;
    int mineFieldStock;
    int nestStock;
    int cannonStock;
    int mineFieldLimit;
    int nestLimit;
    int cannonLimit;
    int sabotRounds;
    // Panel art handed over by asset loading; shared, never freed here.
    BITMAP* conSabb;
    BITMAP* conMine;
    BITMAP* conNest;
    BITMAP* conCann;
    BITMAP* conScore;
    BITMAP* conBox;
    BITMAP* conBack;
    // Scratch bitmap the panel renders its numbers into before stretching.
    BITMAP* numberBitmap;
    // The panel's pictures stretched once to the sizes they are drawn at,
    // owned, in the order of PanelPicture; made by keepPanelPictures from the
    // art in keptFrom. A picture without a kept copy of its current art is
    // stretched live.
    enum PanelPicture { SABOT_ICON, MINE_ICON, NEST_ICON, CANNON_ICON, SCORE_FRAME, BOX, BACK };
    static constexpr int PANEL_PICTURES = 7;
    BITMAP* kept[PANEL_PICTURES];
    BITMAP* keptFrom[PANEL_PICTURES];
    bool keptBackOpaque;   // no see-through pixel: the back is blitted
    // The kept back with the four kept icons drawn on it, owned; null unless
    // the back is opaque and nothing drawn before an icon overlaps it.
    BITMAP* keptBackWithIcons;

    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void reset();
    void tick();

    void planeDowned(int kind, int orksAboard);
    void orkShot(float y, int kind);
    void orkFell(int kind);
    void orkLanded();
    void orkLost();

    bool takeMineField();
    bool takeNest();
    bool takeCannon();

    int chooseDropKind();
    int choosePlaneKind();
    int nextLaunchDelay();

    // Stretches the panel art handed over so far to the sizes the panel
    // draws it at on this screen, for drawPanel to copy; again after new art.
    void keepPanelPictures();
    void dropPanelPictures();
    void drawPanel(BITMAP* dest);

private:
    void playSound(int id);
    // One stock's refill: once more than `interval` ticks have passed since
    // the last one, the stock grows by one, the next interval by `growth`,
    // and the panel announces it with `sound`.
    void refill(int& stock, int& lastRefill, int& interval, int growth, int sound);
    bool takeFrom(int& stock, int deployed, int limit);
    void keepBackWithIcons();
    bool keptFits(int picture, BITMAP* sprite, int w, int h) const;
    void stretchOrCopy(BITMAP* dest, int picture, BITMAP* sprite, int x, int y, int w, int h);
    // Renders one number into numberBitmap and stretches it onto dest.
    void drawNumber(BITMAP* dest, int value, bool rightAligned, int x, int y, int w);
};
