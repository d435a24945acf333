#include "console/Console.h"

#include "enemies/Ork.h"
#include "env/SoundBank.h"
#include "world/RandomDraws.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int START_THREAT = 5;
constexpr int THREAT_MAX = 800;
constexpr int LONG_PAUSE = 300;      // ticks between launches after a run of planes
constexpr int DRIFT_PERIOD = 2000;   // ticks per step of the threat level's target band
constexpr int DRIFT_PERIODS_MAX = 10;
constexpr int DRIFT_BAND = 60;       // threat points per band
constexpr int DRIFT_FALL_MAX = 10;   // threat points lost per dropped item at most

constexpr int SABOT_INTERVAL = 500;   // ticks
constexpr int MINE_INTERVAL = 1000;   // ticks at the start of a game
constexpr int MINE_INTERVAL_GROWTH = 80;
constexpr int NEST_INTERVAL = 1200;
constexpr int NEST_INTERVAL_GROWTH = 60;
constexpr int CANNON_INTERVAL = 2000;
constexpr int CANNON_INTERVAL_GROWTH = 100;

constexpr int MINE_FIELD_LIMIT = 8;
constexpr int NEST_LIMIT = 6;
constexpr int CANNON_LIMIT = 4;

// Points, threat and launch credit for a downed plane, by kind.
struct PlaneReward {
    int score;
    int threat;
    int launches;
};
constexpr PlaneReward PLANE_REWARDS[Console::PLANE_KINDS] = {
    {200, 3, 4}, {300, 7, 7}, {600, 13, 9}, {800, 17, 20}};

constexpr int FELL_SCORE = 60;
constexpr int FELL_THREAT = 6;
constexpr int BOMB_FELL_THREAT = -3;
constexpr int LOST_THREAT = -2;
constexpr int BOMB_SHOT_BONUS = 20;

// An ork shot down high up was the hardest shot and is worth the most; the
// screen is cut in thirds at the ork's height when it was hit.
struct ShotReward {
    int score;
    int threat;
};
constexpr ShotReward SHOT_HIGH = {50, 6};
constexpr ShotReward SHOT_MIDDLE = {30, 3};
constexpr ShotReward SHOT_LOW = {10, 1};

// The threat bands. Each row holds from its `from` value up to the next row's;
// the first row also takes everything below it and the last everything above.
struct DropBand {
    int from;
    int bombAbove;   // a draw of rand() % 30 above this is a bomb
};
constexpr DropBand DROP_BANDS[] = {{0, 30},   {40, 27},  {80, 24}, {140, 26},
                                   {260, 24}, {430, 20}, {650, 24}};

struct KindBand {
    int from;
    int low;
    int high;
};
constexpr KindBand KIND_BANDS[] = {{0, 0, 15},    {40, 3, 20},   {80, 5, 22},  {140, 8, 25},
                                   {260, 10, 32}, {430, 12, 35}, {650, 15, 40}};

struct DelayBand {
    int from;
    int base;         // ticks
    int spread;       // ticks
    int breakEvery;   // launches between long pauses
};
constexpr DelayBand DELAY_BANDS[] = {{0, 70, 65, 10},    {30, 50, 50, 20},  {80, 35, 45, 45},
                                     {140, 25, 40, 50},  {260, 40, 50, 60}, {430, 30, 40, 75},
                                     {650, 20, 30, 100}, {750, 10, 15, 200}};

template <typename Band, int N> const Band& bandFor(const Band (&bands)[N], int threat)
{
    int i = N - 1;
    while (i > 0 && threat < bands[i].from)
        --i;
    return bands[i];
}

// Panel layout, in pixels from the right edge (x) or the top (y).
constexpr int PANEL_LEFT = 135;
constexpr int SCORE_LEFT = 125;
constexpr int SCORE_NUMBER_TOP = 42;
constexpr int SCORE_NUMBER_W = 106;
constexpr int NUMBER_H = 26;
constexpr int SCORE_FRAME_GROW = 5;
constexpr int SCORE_TEXT_RIGHT = 54;
constexpr int NUMBER_TEXT_LEFT = 8;
constexpr int NUMBER_TEXT_TOP = 3;
constexpr int GROUP_TOP = 100;
constexpr int GROUP_STEP = 160;
constexpr int ICON_LEFT = 120;
constexpr int ICON_SIZE = 100;
constexpr int COUNT_LEFT = 102;
constexpr int COUNT_W = 116;
constexpr int COUNT_DROP = 110;
constexpr int BOX_DROP = 108;
constexpr int NUMBER_BITMAP_W = 58;
constexpr int NUMBER_BITMAP_H = 13;

// A picture stretched to w x h on a see-through canvas: stretch_sprite's
// output at any place where it is not clipped on the left or top, which
// draw_sprite then puts down unchanged. Null without a picture.
BITMAP* stretchedCopy(BITMAP* sprite, int w, int h)
{
    if (!sprite || w <= 0 || h <= 0)
        return nullptr;
    BITMAP* copy = create_bitmap(w, h);
    if (!copy)
        return nullptr;
    clear_to_color(copy, bitmap_mask_color(copy));
    stretch_sprite(copy, sprite, 0, 0, w, h);
    return copy;
}

// No pixel of the mask colour; straight from the rows for the game's 16 bits.
bool isOpaque(BITMAP* bmp)
{
    const int mask = bitmap_mask_color(bmp);
    const bool rows16 = bitmap_color_depth(bmp) == 16 && is_memory_bitmap(bmp);
    for (int y = 0; y < bmp->h; ++y) {
        const unsigned short* row = reinterpret_cast<const unsigned short*>(bmp->line[y]);
        for (int x = 0; x < bmp->w; ++x) {
            if ((rows16 ? row[x] : getpixel(bmp, x, y)) == mask)
                return false;
        }
    }
    return true;
}

}   // namespace

// The kept copy when it was made from this art at this size, else the live
// stretch. stretch_sprite with no picture draws nothing: a missing panel file
// is reported at start-up, and a test console may have no art at all.
void Console::stretchOrCopy(BITMAP* dest, int picture, BITMAP* sprite, int x, int y, int w, int h)
{
    if (keptFits(picture, sprite, w, h))
        draw_sprite(dest, kept[picture], x, y);
    else if (sprite)
        stretch_sprite(dest, sprite, x, y, w, h);
}

bool Console::keptFits(int picture, BITMAP* sprite, int w, int h) const
{
    const BITMAP* copy = kept[picture];
    return copy && sprite && keptFrom[picture] == sprite && copy->w == w && copy->h == h;
}

Console::Console()
    : ticks(0), soundBank(nullptr), score(0), threat(0), planesDowned{0, 0, 0, 0}, orksKilled(0),
      launchesBeforeBreak(0), lastMineRefill(0), mineRefillInterval(0), lastNestRefill(0),
      nestRefillInterval(0), lastCannonRefill(0), cannonRefillInterval(0), lastSabotRefill(0),
      sabotRefillInterval(0), mineFieldsDeployed(0), nestsDeployed(0), cannonsDeployed(0),
      mineFieldStock(0), nestStock(0), cannonStock(0), mineFieldLimit(0), nestLimit(0),
      cannonLimit(0), sabotRounds(0), conSabb(nullptr), conMine(nullptr), conNest(nullptr),
      conCann(nullptr), conScore(nullptr), conBox(nullptr), conBack(nullptr),
      numberBitmap(nullptr), kept{}, keptFrom{}, keptBackOpaque(false), keptBackWithIcons(nullptr)
{
    soundPosition.x = static_cast<float>(SCREEN_W - PANEL_WIDTH);
    soundPosition.y = static_cast<float>(SCREEN_H);
    reset();
    numberBitmap = create_bitmap(NUMBER_BITMAP_W, NUMBER_BITMAP_H);
}

Console::~Console()
{
    dropPanelPictures();
    if (numberBitmap)
        destroy_bitmap(numberBitmap);
}

void Console::reset()
{
    ticks = 0;
    score = 0;
    threat = START_THREAT;
    for (int& downed : planesDowned)
        downed = 0;
    orksKilled = 0;
    launchesBeforeBreak = 0;
    lastMineRefill = 0;
    mineRefillInterval = MINE_INTERVAL;
    lastNestRefill = 0;
    nestRefillInterval = NEST_INTERVAL;
    lastCannonRefill = 0;
    cannonRefillInterval = CANNON_INTERVAL;
    lastSabotRefill = 0;
    sabotRefillInterval = SABOT_INTERVAL;
    mineFieldsDeployed = 0;
    nestsDeployed = 0;
    cannonsDeployed = 0;
    mineFieldStock = 0;
    nestStock = 0;
    cannonStock = 0;
    mineFieldLimit = MINE_FIELD_LIMIT;
    nestLimit = NEST_LIMIT;
    cannonLimit = CANNON_LIMIT;
    sabotRounds = 0;
}

void Console::playSound(int id)
{
    if (soundBank)
        soundBank->play(id, soundPosition);
}

// Each refill compares strictly, so the first sabot comes at tick 501, not 500.
// The order sabot, mine, nest, cannon decides which announcement wins the
// sound bank when two fall on the same tick.
void Console::tick()
{
    ++ticks;
    refill(sabotRounds, lastSabotRefill, sabotRefillInterval, 0, SoundBank::NEW_SABOT);
    refill(mineFieldStock, lastMineRefill, mineRefillInterval, MINE_INTERVAL_GROWTH,
           SoundBank::NEW_MINE);
    refill(nestStock, lastNestRefill, nestRefillInterval, NEST_INTERVAL_GROWTH,
           SoundBank::NEW_NEST);
    refill(cannonStock, lastCannonRefill, cannonRefillInterval, CANNON_INTERVAL_GROWTH,
           SoundBank::NEW_CANNON);
}

void Console::refill(int& stock, int& lastRefill, int& interval, int growth, int sound)
{
    if (ticks <= lastRefill + interval)
        return;
    ++stock;
    interval += growth;
    lastRefill = ticks;
    playSound(sound);
}

// The orks still aboard are credited first, as if each had fallen to its death.
void Console::planeDowned(int kind, int orksAboard)
{
    for (int i = 0; i < orksAboard; ++i)
        orkFell(Ork::SOLDIER);
    if (kind < 0 || kind >= PLANE_KINDS)
        return;
    const PlaneReward& reward = PLANE_REWARDS[kind];
    score += reward.score;
    threat += reward.threat;
    ++planesDowned[kind];
    launchesBeforeBreak -= reward.launches;
}

// The height bounds are integer thirds of the screen compared with the float
// height, so an ork at exactly a third scores the lower band.
void Console::orkShot(float y, int kind)
{
    const int upperThird = SCREEN_H / 3;
    const int lowerThird = 2 * SCREEN_H / 3;
    const ShotReward& reward =
        y < upperThird ? SHOT_HIGH : (y < lowerThird ? SHOT_MIDDLE : SHOT_LOW);
    score += reward.score;
    threat += reward.threat;
    if (kind == Ork::SOLDIER)
        ++orksKilled;
    else if (kind == Ork::BOMB)
        score += BOMB_SHOT_BONUS;
}

void Console::orkFell(int kind)
{
    if (kind == Ork::SOLDIER) {
        score += FELL_SCORE;
        threat += FELL_THREAT;
        ++orksKilled;
    } else if (kind == Ork::BOMB) {
        threat += BOMB_FELL_THREAT;
    }
}

void Console::orkLanded() {}

void Console::orkLost()
{
    threat += LOST_THREAT;
}

bool Console::takeFrom(int& stock, int deployed, int limit)
{
    if (deployed < limit && stock > 0) {
        --stock;
        return true;
    }
    playSound(SoundBank::NO_MORE);
    return false;
}

bool Console::takeMineField()
{
    return takeFrom(mineFieldStock, mineFieldsDeployed, mineFieldLimit);
}

bool Console::takeNest()
{
    return takeFrom(nestStock, nestsDeployed, nestLimit);
}

bool Console::takeCannon()
{
    return takeFrom(cannonStock, cannonsDeployed, cannonLimit);
}

// The bomb threshold is taken from the threat level before the drift moves
// it, and the drift is applied whatever is dropped.
int Console::chooseDropKind()
{
    const int bombAbove = bandFor(DROP_BANDS, threat).bombAbove;
    int periods = ticks / DRIFT_PERIOD;
    if (periods > DRIFT_PERIODS_MAX)
        periods = DRIFT_PERIODS_MAX;
    int drift = periods - threat / DRIFT_BAND;
    if (drift < -DRIFT_FALL_MAX)
        drift = -DRIFT_FALL_MAX;
    const int r = RandomDraws::next() % 30;
    threat += drift;
    return r > bombAbove ? 1 : 0;
}

int Console::choosePlaneKind()
{
    const KindBand& band = bandFor(KIND_BANDS, threat);
    const int v = band.low + RandomDraws::next() % (band.high - band.low);
    if (v < 10)
        return 0;
    if (v < 20)
        return 1;
    if (v < 30)
        return 2;
    return 3;
}

// rand() is drawn before anything else, even when the long pause makes the
// draw useless, so the sequence does not depend on the break counter.
int Console::nextLaunchDelay()
{
    const int r = RandomDraws::next();
    if (threat < 0)
        threat = 0;
    if (threat > THREAT_MAX)
        threat = THREAT_MAX;
    const DelayBand& band = bandFor(DELAY_BANDS, threat);
    --launchesBeforeBreak;
    if (launchesBeforeBreak >= 0)
        return band.base + r % band.spread;
    launchesBeforeBreak = band.breakEvery;
    return LONG_PAUSE;
}

void Console::drawNumber(BITMAP* dest, int value, bool rightAligned, int x, int y, int w)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    const int green = makecol(55, 255, 55);
    clear_to_color(numberBitmap, makecol(0, 0, 0));
    if (rightAligned)
        textout_right_ex(numberBitmap, font, text, SCORE_TEXT_RIGHT, NUMBER_TEXT_TOP, green, 0);
    else
        textout_ex(numberBitmap, font, text, NUMBER_TEXT_LEFT, NUMBER_TEXT_TOP, green, 0);
    stretch_sprite(dest, numberBitmap, x, y, w, NUMBER_H);
}

void Console::dropPanelPictures()
{
    for (int i = 0; i < PANEL_PICTURES; ++i) {
        if (kept[i])
            destroy_bitmap(kept[i]);
        kept[i] = nullptr;
        keptFrom[i] = nullptr;
    }
    keptBackOpaque = false;
    if (keptBackWithIcons)
        destroy_bitmap(keptBackWithIcons);
    keptBackWithIcons = nullptr;
}

void Console::keepPanelPictures()
{
    dropPanelPictures();
    BITMAP* const art[PANEL_PICTURES] = {conSabb,  conMine, conNest, conCann,
                                         conScore, conBox,  conBack};
    for (int i = 0; i < PANEL_PICTURES; ++i) {
        BITMAP* sprite = art[i];
        if (!sprite)
            continue;
        const bool icon = i <= CANNON_ICON;
        const int w = icon               ? ICON_SIZE
                      : i == SCORE_FRAME ? sprite->w + SCORE_FRAME_GROW
                                         : sprite->w;
        const int h = icon ? ICON_SIZE : i == BACK ? SCREEN_H : sprite->h;
        kept[i] = stretchedCopy(sprite, w, h);
        keptFrom[i] = sprite;
    }
    keptBackOpaque = kept[BACK] && isOpaque(kept[BACK]);
    keepBackWithIcons();
}

// The icons may join the back only if drawing them first, right after the
// back, gives the same pixels: nothing drawn between the back and an icon
// (the score, its frame, the counts and boxes of the groups above) may
// overlap it.
void Console::keepBackWithIcons()
{
    BITMAP* back = kept[BACK];
    if (!keptBackOpaque || !kept[SCORE_FRAME] || !kept[BOX])
        return;
    struct Area {
        int left, top, right, bottom;   // pixels from the panel's left edge; right, bottom past
        bool meets(const Area& o) const
        {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    const int x0 = PANEL_LEFT;   // the panel's left edge, from the screen's right
    Area before[2 + 2 * 3];
    int count = 0;
    before[count++] = {x0 - SCORE_LEFT, SCORE_NUMBER_TOP, x0 - SCORE_LEFT + SCORE_NUMBER_W,
                       SCORE_NUMBER_TOP + NUMBER_H};
    before[count++] = {x0 - SCORE_LEFT, 0, x0 - SCORE_LEFT + kept[SCORE_FRAME]->w,
                       kept[SCORE_FRAME]->h};
    for (int group = 0; group < 4; ++group) {
        if (!kept[SABOT_ICON + group])
            return;
        const int top = GROUP_TOP + GROUP_STEP * group;
        const Area icon = {x0 - ICON_LEFT, top, x0 - ICON_LEFT + ICON_SIZE, top + ICON_SIZE};
        // On the back itself, or the copy would cut off what the screen shows.
        if (icon.left < 0 || icon.top < 0 || icon.right > back->w || icon.bottom > back->h)
            return;
        for (int i = 0; i < count; ++i) {
            if (icon.meets(before[i]))
                return;
        }
        if (group == 3)
            break;
        before[count++] = {x0 - COUNT_LEFT, top + COUNT_DROP, x0 - COUNT_LEFT + COUNT_W,
                           top + COUNT_DROP + NUMBER_H};
        before[count++] = {x0 - COUNT_LEFT, top + BOX_DROP, x0 - COUNT_LEFT + kept[BOX]->w,
                           top + BOX_DROP + kept[BOX]->h};
    }
    keptBackWithIcons = create_bitmap(back->w, back->h);
    if (!keptBackWithIcons)
        return;
    blit(back, keptBackWithIcons, 0, 0, 0, 0, back->w, back->h);
    for (int group = 0; group < 4; ++group)
        draw_sprite(keptBackWithIcons, kept[SABOT_ICON + group], x0 - ICON_LEFT,
                    GROUP_TOP + GROUP_STEP * group);
}

// Numbers are rendered small into the scratch bitmap and stretched, which gives
// the panel its blocky digits; each frame picture drawn after its number lets
// the number show through its transparent window. The pictures around them
// are stretched once, at load, to the sizes drawn here (keepPanelPictures).
void Console::drawPanel(BITMAP* dest)
{
    const int w = SCREEN_W;
    const int h = SCREEN_H;
    BITMAP* const icons[] = {conSabb, conMine, conNest, conCann};
    bool iconsDrawn = false;
    if (conBack) {
        const bool backFits = keptFits(BACK, conBack, conBack->w, h);
        iconsDrawn = backFits && keptBackWithIcons;
        for (int group = 0; group < 4; ++group)
            iconsDrawn =
                iconsDrawn && keptFits(SABOT_ICON + group, icons[group], ICON_SIZE, ICON_SIZE);
        if (iconsDrawn)
            blit(keptBackWithIcons, dest, 0, 0, w - PANEL_LEFT, 0, conBack->w, h);
        else if (backFits && keptBackOpaque)
            blit(kept[BACK], dest, 0, 0, w - PANEL_LEFT, 0, conBack->w, h);
        else
            stretchOrCopy(dest, BACK, conBack, w - PANEL_LEFT, 0, conBack->w, h);
    }

    drawNumber(dest, score, true, w - SCORE_LEFT, SCORE_NUMBER_TOP, SCORE_NUMBER_W);
    if (conScore)
        stretchOrCopy(dest, SCORE_FRAME, conScore, w - SCORE_LEFT, 0,
                      conScore->w + SCORE_FRAME_GROW, conScore->h);

    const int counts[] = {sabotRounds, mineFieldStock, nestStock, cannonStock};
    for (int group = 0; group < 4; ++group) {
        const int top = GROUP_TOP + GROUP_STEP * group;
        if (!iconsDrawn)
            stretchOrCopy(dest, SABOT_ICON + group, icons[group], w - ICON_LEFT, top, ICON_SIZE,
                          ICON_SIZE);
        drawNumber(dest, counts[group], false, w - COUNT_LEFT, top + COUNT_DROP, COUNT_W);
        if (conBox)
            stretchOrCopy(dest, BOX, conBox, w - COUNT_LEFT, top + BOX_DROP, conBox->w, conBox->h);
    }
}
