#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "console/Console.h"
#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "support/Seeds.h"
#include "world/RandomDraws.h"

namespace {

// The ticks at which a stock gains its first and second unit.
struct RefillCase {
    const char* name;
    int Console::*stock;
    int first;
    int second;
    int sound;
};

void PrintTo(const RefillCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleRefill : public testing::TestWithParam<RefillCase> {};

TEST_P(ConsoleRefill, ArrivesOnItsTicks)
{
    const RefillCase& c = GetParam();
    Console console;
    SoundBank bank;
    console.soundBank = &bank;
    std::vector<int> arrivals;
    int last = 0;
    for (int t = 1; t <= 5000 && arrivals.size() < 2; ++t) {
        console.tick();
        // A refill's announcement is waiting for the bank's next update.
        const bool announced = bank.sounds[c.sound]->ticksSinceStart == 0;
        if (console.*c.stock != last) {
            EXPECT_EQ(console.*c.stock, last + 1) << "at tick " << t;
            EXPECT_TRUE(announced) << "at tick " << t;
            last = console.*c.stock;
            arrivals.push_back(console.ticks);
        } else {
            EXPECT_FALSE(announced) << "at tick " << t;
        }
        bank.update();
    }
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0], c.first);
    EXPECT_EQ(arrivals[1], c.second);
}

// Each deployable's interval grows after a refill, and the wait is one tick
// longer than the interval; a sabot comes every 501 ticks.
INSTANTIATE_TEST_SUITE_P(
    Stocks, ConsoleRefill,
    testing::Values(RefillCase{"sabot", &Console::sabotRounds, 501, 1002, 20},
                    RefillCase{"mine", &Console::mineFieldStock, 1001, 1001 + 1080 + 1, 16},
                    RefillCase{"nest", &Console::nestStock, 1201, 1201 + 1260 + 1, 18},
                    RefillCase{"cannon", &Console::cannonStock, 2001, 2001 + 2100 + 1, 19}),
    [](const testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

TEST(Console, ResetRestoresAGameStartButKeepsPlaceAndArt)
{
    Console console;
    BITMAP* art = create_bitmap(4, 4);
    console.conBox = art;
    console.soundPosition.x = 512.0f;
    for (int t = 0; t < 2500; ++t)
        console.tick();
    console.planeDowned(2, 3);
    console.orkShot(10.0f, 1);
    console.reset();
    EXPECT_EQ(console.ticks, 0);
    EXPECT_EQ(console.score, 0);
    EXPECT_EQ(console.threat, 5);
    EXPECT_EQ(console.planesDowned[2], 0);
    EXPECT_EQ(console.orksKilled, 0);
    EXPECT_EQ(console.launchesBeforeBreak, 0);
    EXPECT_EQ(console.mineRefillInterval, 1000);
    EXPECT_EQ(console.nestRefillInterval, 1200);
    EXPECT_EQ(console.cannonRefillInterval, 2000);
    EXPECT_EQ(console.sabotRefillInterval, 500);
    EXPECT_EQ(console.lastCannonRefill, 0);
    EXPECT_EQ(
        console.sabotRounds + console.mineFieldStock + console.nestStock + console.cannonStock, 0);
    EXPECT_EQ(console.mineFieldLimit, 8);
    EXPECT_EQ(console.nestLimit, 6);
    EXPECT_EQ(console.cannonLimit, 4);
    EXPECT_EQ(console.conBox, art);
    EXPECT_EQ(console.soundPosition.x, 512.0f);
    EXPECT_EQ(console.soundPosition.y, 768.0f);
    destroy_bitmap(art);
}

TEST(Console, SoundsComeFromTheBottomOfThePanel)
{
    Console console;
    EXPECT_EQ(console.soundPosition.x, 1024.0f - 130.0f);
    EXPECT_EQ(console.soundPosition.y, 768.0f);
    ASSERT_NE(console.numberBitmap, nullptr);
    EXPECT_EQ(console.numberBitmap->w, 58);
    EXPECT_EQ(console.numberBitmap->h, 13);
}

// One scoring event applied to a fresh console (threat 5).
struct ScoreCase {
    const char* name;
    void (*event)(Console&);
    int score;
    int threat;
    int orksKilled;
    int launchesBeforeBreak;
    int downedKind;   // -1 when no plane tally changes
};

void PrintTo(const ScoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleScoring : public testing::TestWithParam<ScoreCase> {};

TEST_P(ConsoleScoring, ChangesTheNumbersOfItsRow)
{
    const ScoreCase& c = GetParam();
    Console console;
    c.event(console);
    EXPECT_EQ(console.score, c.score);
    EXPECT_EQ(console.threat, 5 + c.threat);
    EXPECT_EQ(console.orksKilled, c.orksKilled);
    EXPECT_EQ(console.launchesBeforeBreak, c.launchesBeforeBreak);
    for (int kind = 0; kind < Console::PLANE_KINDS; ++kind)
        EXPECT_EQ(console.planesDowned[kind], kind == c.downedKind ? 1 : 0) << "kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(
    Events, ConsoleScoring,
    testing::Values(
        ScoreCase{"biplane", [](Console& c) { c.planeDowned(0, 0); }, 200, 3, 0, -4, 0},
        ScoreCase{"propeller", [](Console& c) { c.planeDowned(1, 0); }, 300, 7, 0, -7, 1},
        ScoreCase{"jet", [](Console& c) { c.planeDowned(2, 0); }, 600, 13, 0, -9, 2},
        ScoreCase{"buss", [](Console& c) { c.planeDowned(3, 0); }, 800, 17, 0, -20, 3},
        ScoreCase{"jetWithThreeAboard", [](Console& c) { c.planeDowned(2, 3); }, 600 + 180, 13 + 18,
                  3, -9, 2},
        ScoreCase{"negativeAboardCountsNone", [](Console& c) { c.planeDowned(0, -2); }, 200, 3, 0,
                  -4, 0},
        ScoreCase{"unknownKindOnlyCreditsAboard", [](Console& c) { c.planeDowned(4, 2); }, 120, 12,
                  2, 0, -1},
        ScoreCase{"orkShotHigh", [](Console& c) { c.orkShot(255.9f, 0); }, 50, 6, 1, 0, -1},
        ScoreCase{"orkShotAtOneThird", [](Console& c) { c.orkShot(256.0f, 0); }, 30, 3, 1, 0, -1},
        ScoreCase{"orkShotMiddle", [](Console& c) { c.orkShot(511.5f, 0); }, 30, 3, 1, 0, -1},
        ScoreCase{"orkShotAtTwoThirds", [](Console& c) { c.orkShot(512.0f, 0); }, 10, 1, 1, 0, -1},
        ScoreCase{"bombShotHigh", [](Console& c) { c.orkShot(100.0f, 1); }, 70, 6, 0, 0, -1},
        ScoreCase{"bombShotLow", [](Console& c) { c.orkShot(700.0f, 1); }, 30, 1, 0, 0, -1},
        ScoreCase{"otherKindShotHeightOnly", [](Console& c) { c.orkShot(700.0f, 2); }, 10, 1, 0, 0,
                  -1},
        ScoreCase{"orkFell", [](Console& c) { c.orkFell(0); }, 60, 6, 1, 0, -1},
        ScoreCase{"bombFell", [](Console& c) { c.orkFell(1); }, 0, -3, 0, 0, -1},
        ScoreCase{"otherKindFell", [](Console& c) { c.orkFell(7); }, 0, 0, 0, 0, -1},
        ScoreCase{"orkLost", [](Console& c) { c.orkLost(); }, 0, -2, 0, 0, -1},
        ScoreCase{"orkLanded", [](Console& c) { c.orkLanded(); }, 0, 0, 0, 0, -1}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// Launch delays: the first delay of a game is the long pause; then breakEvery
// normal delays of base + rand() % spread follow before the next pause.
TEST(ConsoleLaunch, LongPauseFirstThenTheBandsRunOfNormalDelays)
{
    // The pause's own draw is ignored; the first normal delay's draw is
    // steered to the top of the band (64 of 0..64), the second to the bottom.
    Console console;
    srand(seeds::seedForDraws({{0, 0}, {65, 64}, {65, 0}}));
    const uint32_t drawsBefore = RandomDraws::count;
    EXPECT_EQ(console.nextLaunchDelay(), 300);
    EXPECT_EQ(console.launchesBeforeBreak, 10);
    EXPECT_EQ(console.nextLaunchDelay(), 134);
    EXPECT_EQ(console.nextLaunchDelay(), 70);
    for (int i = 3; i <= 10; ++i) {
        const int delay = console.nextLaunchDelay();
        EXPECT_GE(delay, 70) << "launch " << i;
        EXPECT_LE(delay, 134) << "launch " << i;
    }
    EXPECT_EQ(console.launchesBeforeBreak, 0);
    EXPECT_EQ(console.nextLaunchDelay(), 300);
    EXPECT_EQ(console.launchesBeforeBreak, 10);
    EXPECT_EQ(RandomDraws::count - drawsBefore, 12u) << "exactly one draw per delay, pause or not";
}

struct DelayCase {
    int threat;
    int storedThreat;
    int spread;
    int longest;   // ticks: base + spread - 1
    int breakEvery;
};

void PrintTo(const DelayCase& c, std::ostream* os)
{
    *os << "threat " << c.threat;
}

class ConsoleDelayBand : public testing::TestWithParam<DelayCase> {};

TEST_P(ConsoleDelayBand, ClampsThreatAndUsesItsBand)
{
    const DelayCase& c = GetParam();
    Console console;
    console.threat = c.threat;
    console.launchesBeforeBreak = -1;
    EXPECT_EQ(console.nextLaunchDelay(), 300);
    EXPECT_EQ(console.threat, c.storedThreat);
    EXPECT_EQ(console.launchesBeforeBreak, c.breakEvery);

    // Steered to the longest delay of the band: its upper edge.
    console.threat = c.threat;
    srand(seeds::seedFor(c.spread, c.spread - 1));
    EXPECT_EQ(console.nextLaunchDelay(), c.longest);
    EXPECT_EQ(console.launchesBeforeBreak, c.breakEvery - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ConsoleDelayBand,
    testing::Values(DelayCase{-5, 0, 65, 134, 10}, DelayCase{29, 29, 65, 134, 10},
                    DelayCase{30, 30, 50, 99, 20}, DelayCase{79, 79, 50, 99, 20},
                    DelayCase{80, 80, 45, 79, 45}, DelayCase{140, 140, 40, 64, 50},
                    DelayCase{259, 259, 40, 64, 50}, DelayCase{260, 260, 50, 89, 60},
                    DelayCase{430, 430, 40, 69, 75}, DelayCase{650, 650, 30, 49, 100},
                    DelayCase{749, 749, 30, 49, 100}, DelayCase{750, 750, 15, 24, 200},
                    DelayCase{900, 800, 15, 24, 200}));

TEST(ConsoleLaunch, DownedBussBringsThePauseSooner)
{
    Console console;
    console.launchesBeforeBreak = 3;
    console.threat = 100;
    console.planeDowned(3, 0);
    EXPECT_EQ(console.launchesBeforeBreak, -17);
    EXPECT_EQ(console.nextLaunchDelay(), 300);
    EXPECT_EQ(console.launchesBeforeBreak, 45);   // the band of threat 117
}

struct DropCase {
    int threat;
    int ticks;
    int bombAbove;   // the highest draw of rand() % 30 that still drops an ork
    int drift;
};

void PrintTo(const DropCase& c, std::ostream* os)
{
    *os << "threat " << c.threat << " ticks " << c.ticks;
}

class ConsoleDrop : public testing::TestWithParam<DropCase> {};

// The draw is steered to each side of the band's threshold: the highest draw
// that still gives an ork, and the lowest that gives a bomb (none in the
// quiet bands, whose threshold is the largest draw).
TEST_P(ConsoleDrop, BombThresholdAndDrift)
{
    const DropCase& c = GetParam();
    for (int draw : {0, c.bombAbove, c.bombAbove + 1, 29}) {
        if (draw > 29)
            continue;
        std::srand(seeds::seedFor(30, draw));
        Console console;
        console.threat = c.threat;
        console.ticks = c.ticks;
        EXPECT_EQ(console.chooseDropKind(), draw > c.bombAbove ? 1 : 0) << "draw " << draw;
        EXPECT_EQ(console.threat, c.threat + c.drift) << "draw " << draw;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, ConsoleDrop,
                         testing::Values(DropCase{39, 0, 30, 0}, DropCase{40, 0, 27, 0},
                                         DropCase{80, 0, 24, -1}, DropCase{140, 0, 26, -2},
                                         DropCase{260, 0, 24, -4}, DropCase{430, 0, 20, -7},
                                         DropCase{650, 0, 24, -10}, DropCase{2000, 0, 24, -10},
                                         DropCase{5, 4000, 30, 2}, DropCase{5, 50000, 30, 10},
                                         DropCase{-100, 0, 30, 1}));

// Each band draws a value v = low + rand() % (high - low); v below 10 is a
// biplane, below 20 a propeller plane, below 30 a jet, else the buss. The
// table gives, per band, the kind at the lowest and at the highest draw and
// where the kind changes.
struct KindCase {
    int threat;
    int spread;                // high - low of the band
    std::vector<int> kindAt;   // the kind for each draw 0 .. spread - 1
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << "threat " << c.threat;
}

class ConsoleKind : public testing::TestWithParam<KindCase> {};

TEST_P(ConsoleKind, RangeOfTheBandDecidesTheKind)
{
    const KindCase& c = GetParam();
    ASSERT_EQ(static_cast<int>(c.kindAt.size()), c.spread);
    for (int draw = 0; draw < c.spread; ++draw) {
        std::srand(seeds::seedFor(c.spread, draw));
        Console console;
        console.threat = c.threat;
        EXPECT_EQ(console.choosePlaneKind(), c.kindAt[draw]) << "draw " << draw;
        EXPECT_EQ(console.threat, c.threat);
    }
}

// n copies of `kind`, for writing the tables below as runs.
std::vector<int> runOf(int n, int kind)
{
    return std::vector<int>(n, kind);
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, ConsoleKind,
    testing::Values(KindCase{39, 15, joined({runOf(10, 0), runOf(5, 1)})},
                    KindCase{40, 17, joined({runOf(7, 0), runOf(10, 1)})},
                    KindCase{80, 17, joined({runOf(5, 0), runOf(10, 1), runOf(2, 2)})},
                    KindCase{140, 17, joined({runOf(2, 0), runOf(10, 1), runOf(5, 2)})},
                    KindCase{260, 22, joined({runOf(10, 1), runOf(10, 2), runOf(2, 3)})},
                    KindCase{430, 23, joined({runOf(8, 1), runOf(10, 2), runOf(5, 3)})},
                    KindCase{650, 25, joined({runOf(5, 1), runOf(10, 2), runOf(10, 3)})},
                    KindCase{-50, 15, joined({runOf(10, 0), runOf(5, 1)})}));

struct TakeCase {
    const char* name;
    bool (Console::*take)();
    int Console::*stock;
    int Console::*deployed;
    int limit;
};

void PrintTo(const TakeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleTake : public testing::TestWithParam<TakeCase> {};

TEST_P(ConsoleTake, NeedsStockAndAFreePlaceUnderTheLimit)
{
    const TakeCase& c = GetParam();
    Console console;
    SoundBank bank;
    console.soundBank = &bank;
    SoundEntry& noMore = *bank.sounds[21];
    EXPECT_FALSE((console.*c.take)());
    EXPECT_EQ(console.*c.stock, 0);
    EXPECT_EQ(noMore.ticksSinceStart, 0);

    // Let the refusal's gap pass so that the next refusal could be heard.
    for (int i = 0; i < 60; ++i)
        bank.update();
    console.*c.stock = 2;
    console.*c.deployed = c.limit - 1;
    EXPECT_TRUE((console.*c.take)());
    EXPECT_EQ(console.*c.stock, 1);
    EXPECT_NE(noMore.ticksSinceStart, 0);

    console.*c.deployed = c.limit;
    EXPECT_FALSE((console.*c.take)());
    EXPECT_EQ(console.*c.stock, 1);
    EXPECT_EQ(noMore.ticksSinceStart, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConsoleTake,
    testing::Values(TakeCase{"mine", &Console::takeMineField, &Console::mineFieldStock,
                             &Console::mineFieldsDeployed, 8},
                    TakeCase{"nest", &Console::takeNest, &Console::nestStock,
                             &Console::nestsDeployed, 6},
                    TakeCase{"cannon", &Console::takeCannon, &Console::cannonStock,
                             &Console::cannonsDeployed, 4}),
    [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

}   // namespace

namespace {

// Runs of columns of a dest area that hold any green: with the glyph of 8
// every digit shows as one run, the gap between glyphs separating them.
std::vector<int> greenColumnRuns(BITMAP* dest, int x0, int y0, int w, int h)
{
    const int green = makecol(55, 255, 55);
    std::vector<int> runs;
    int run = 0;
    for (int x = x0; x <= x0 + w; ++x) {
        bool lit = false;
        for (int y = y0; x < x0 + w && y < y0 + h && !lit; ++y)
            lit = getpixel(dest, x, y) == green;
        if (lit) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// A memory bitmap that frees itself, so a failed assertion leaks nothing.
struct Canvas {
    BITMAP* bitmap;
    Canvas(int w, int h, int colour) : bitmap(create_bitmap(w, h))
    {
        clear_to_color(bitmap, colour);
    }
    ~Canvas() { destroy_bitmap(bitmap); }
};

struct PanelNumberCase {
    int value;
    size_t runs;
    bool firstCut;
    bool lastCut;
};

void PrintTo(const PanelNumberCase& c, std::ostream* os)
{
    *os << c.value;
}

class ConsolePanelNumber : public testing::TestWithParam<PanelNumberCase> {};

// Six digits fit the scratch bitmap whole; a seventh is cut at the left of the
// right-aligned score and at the right of a left-aligned count. A count's
// stretched number reaches 14 pixels past the screen's right edge, so the
// canvas is wider than the screen to show all the scratch bitmap holds.
TEST_P(ConsolePanelNumber, SixDigitsShowWhole)
{
    const PanelNumberCase& c = GetParam();
    Console console;
    console.score = c.value;
    console.cannonStock = c.value;
    Canvas canvas(1024 + 14, 768, makecol(0, 0, 0));
    BITMAP* dest = canvas.bitmap;
    console.drawPanel(dest);

    const std::vector<int> score = greenColumnRuns(dest, 1024 - 125, 42, 106, 26);
    ASSERT_EQ(score.size(), c.runs);
    EXPECT_EQ(score.front() < score.back() - 1, c.firstCut);

    const std::vector<int> cannons = greenColumnRuns(dest, 1024 - 102, 690, 116, 26);
    ASSERT_EQ(cannons.size(), c.runs);
    EXPECT_EQ(cannons.back() < cannons.front() - 1, c.lastCut);
}

INSTANTIATE_TEST_SUITE_P(Widths, ConsolePanelNumber,
                         testing::Values(PanelNumberCase{8, 1, false, false},
                                         PanelNumberCase{888888, 6, false, false},
                                         PanelNumberCase{8888888, 7, true, true}));

// The first row of `dest` inside the area with the panel's green, or -1.
int firstGreenRow(BITMAP* dest, int x, int y, int w, int h)
{
    const int green = makecol(55, 255, 55);
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            if (getpixel(dest, col, row) == green)
                return row;
        }
    }
    return -1;
}

// Worked out by hand: a number is written 3 rows down into the 13-row scratch
// picture and stretched to 26 rows, so its first green row lies 2 x (3 + the
// font's first row of an '8') below the top of its box. The score's box
// starts at row 42; a count's box 110 rows below its group, the groups
// starting at rows 100, 260, 420 and 580.
TEST(ConsolePanel, NumbersStandInTheirBoxes)
{
    Canvas glyph(8, 8, makecol(0, 0, 0));
    textout_ex(glyph.bitmap, font, "8", 0, 0, makecol(55, 255, 55), 0);
    const int fontTop = firstGreenRow(glyph.bitmap, 0, 0, 8, 8);
    ASSERT_GE(fontTop, 0);
    const int drop = 2 * (3 + fontTop);

    Console console;
    console.score = 8;
    console.sabotRounds = 8;
    console.mineFieldStock = 8;
    console.nestStock = 8;
    console.cannonStock = 8;
    Canvas canvas(1024 + 14, 768, makecol(0, 0, 0));
    console.drawPanel(canvas.bitmap);

    EXPECT_EQ(firstGreenRow(canvas.bitmap, 1024 - 125, 0, 106, 90), 42 + drop) << "score";
    for (const int box : {210, 370, 530, 690})
        EXPECT_EQ(firstGreenRow(canvas.bitmap, 1024 - 102, box - 40, 116, 80), box + drop) << box;
}

TEST(ConsolePanel, ArtInItsPlacesAndFramesOverNumbers)
{
    Console console;
    const int magenta = makecol(255, 0, 255);
    const int grey = makecol(90, 90, 90);
    const int blue = makecol(0, 0, 200);
    Canvas back(135, 10, grey);
    // A box frame with a see-through window over the left half of the number.
    Canvas box(116, 30, blue);
    rectfill(box.bitmap, 0, 0, 57, 29, magenta);
    console.conBack = back.bitmap;
    console.conBox = box.bitmap;
    console.cannonStock = 888888;

    Canvas canvas(1024, 768, makecol(0, 0, 0));
    BITMAP* dest = canvas.bitmap;
    console.drawPanel(dest);

    EXPECT_EQ(getpixel(dest, 1024 - 135, 0), grey);
    EXPECT_EQ(getpixel(dest, 1023, 767), grey);
    EXPECT_EQ(getpixel(dest, 1024 - 136, 400), makecol(0, 0, 0));
    // The box covers the number's right half and lets its left half through.
    EXPECT_EQ(greenColumnRuns(dest, 1024 - 102 + 58, 690, 58, 26).size(), 0u);
    EXPECT_GT(greenColumnRuns(dest, 1024 - 102, 690, 58, 26).size(), 1u);
}

}   // namespace
