// The generated game data: every picture, sound and tune the game loads is
// in the game folder, loads with Allegro in the 16-bit mode, and has the
// size and see-through pixels its drawing relies on.
#include "env/SoundBank.h"
#include "files/DataFiles.h"
#include "support/Headless.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string gamePath(const std::string& name)
{
    return std::string(headless::gameDir()) + "/" + name;
}

bool haveData()
{
    return headless::gameDir()[0] != 0;
}

struct Picture {
    BITMAP* b = nullptr;
    explicit Picture(const std::string& name)
    {
        headless::start();
        b = load_bitmap(gamePath(name).c_str(), nullptr);
    }
    ~Picture()
    {
        if (b)
            destroy_bitmap(b);
    }
    bool clear(int x, int y) const { return getpixel(b, x, y) == makecol(255, 0, 255); }
    int countClear() const
    {
        int n = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                n += clear(x, y);
        return n;
    }
    // Bounding box of the opaque pixels: x0, y0, x1, y1 (inclusive).
    std::vector<int> opaqueBox() const
    {
        std::vector<int> box{b->w, b->h, -1, -1};
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (!clear(x, y)) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }
};

enum class SeeThrough { Keyed, Opaque };

struct PictureCase {
    std::string file;
    int w, h;   // exact size the drawing assumes
    SeeThrough seeThrough;
};

std::vector<PictureCase> pictureCases()
{
    std::vector<PictureCase> v;
    auto add = [&](std::string f, int w, int h, SeeThrough s) { v.push_back({f, w, h, s}); };
    const SeeThrough K = SeeThrough::Keyed, O = SeeThrough::Opaque;
    // Front end: title art, buttons drawn unscaled at 1024 x 768, crosshairs.
    add("Menues/title.bmp", 512, 768, O);
    for (const char* b : {"Main", "Start", "Credits", "Scores", "Options", "Exit", "Back"})
        for (const char* s : {"On", "Off"})
            add(std::string("Menues/") + b + s + ".bmp", 512, 109, O);
    for (int i = 0; i < 10; ++i)
        add("Menues/crosshair" + std::to_string(i) + ".bmp", 32, 32, K);
    // Control panel.
    add("Menues/conBack.bmp", 135, 768, O);
    add("Menues/conScore.bmp", 115, 80, K);
    add("Menues/conBox.bmp", 100, 30, K);
    for (const char* i : {"conSabb", "conMine", "conNest", "conCann"})
        add(std::string("Menues/") + i + ".bmp", 100, 100, K);
    // Battlefield.
    add("Textures/crosshair.bmp", 32, 32, K);
    for (int i = 0; i < 6; ++i)
        add("Textures/orkfall" + std::to_string(i) + ".bmp", 32, 32, K);
    for (int i = 0; i < 10; ++i)
        add("Textures/orkgib" + std::to_string(i) + ".bmp", 24, 24, K);
    add("Textures/orkDrift.bmp", 40, 60, K);
    for (int i = 0; i < 4; ++i)
        add("Textures/chute" + std::to_string(i) + ".bmp", 18, 36, K);
    for (int i = 0; i < 8; ++i)
        add("Textures/orkrun" + std::to_string(i) + ".bmp", 32, 34, K);
    for (int i = 0; i < 6; ++i)
        add("Textures/pound" + std::to_string(i) + ".bmp", 32, 34, K);
    add("Textures/bomb.bmp", 12, 24, K);
    add("Textures/bombDrift.bmp", 40, 60, K);
    add("Textures/biPlane.bmp", 84, 36, K);
    add("Textures/propPlane.bmp", 104, 40, K);
    add("Textures/jet.bmp", 112, 34, K);
    add("Textures/buss.bmp", 128, 56, K);
    for (int i = 0; i < 8; ++i)
        add("Textures/propgib" + std::to_string(i) + ".bmp", 24, 24, K);
    add("Textures/smoke.bmp", 64, 64, O);
    add("Textures/canBar.bmp", 40, 72, K);
    add("Textures/canBase.bmp", 84, 28, K);
    add("Textures/canShield.bmp", 58, 24, K);
    for (int i = 0; i < 3; ++i)
        add("Textures/gunner" + std::to_string(i) + ".bmp", 24, 26, K);
    add("Textures/gunner3.bmp", 16, 19, K);
    add("Textures/bunker.bmp", 50, 22, K);
    for (int i = 0; i < 3; ++i)
        add("Textures/mines" + std::to_string(i) + ".bmp", 60, 14, K);
    for (const char* p : {"MgTracer", "MgShell", "CanShell", "Sabbot"})
        add(std::string("Textures/") + p + ".bmp", 16, 16, K);
    for (int i = 0; i < 3; ++i)
        add("Textures/water" + std::to_string(i) + ".bmp", 64, 70, K);
    for (int i = 0; i < 3; ++i)
        add("Textures/tsGrass" + std::to_string(i) + ".bmp", 64, 70, K);
    add("Textures/splash.bmp", 32, 32, K);
    return v;
}

TEST(PictureData, EveryPictureLoadsWithItsSizeAndSeeThroughPixels)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.file);
        Picture p(c.file);
        ASSERT_NE(p.b, nullptr) << "does not load";
        EXPECT_EQ(p.b->w, c.w);
        EXPECT_EQ(p.b->h, c.h);
        int clear = p.countClear();
        if (c.seeThrough == SeeThrough::Opaque) {
            EXPECT_EQ(clear, 0) << "no see-through pixel expected";
        } else {
            EXPECT_GT(clear, 0) << "a sprite needs see-through pixels";
            EXPECT_LT(clear, p.b->w * p.b->h) << "a sprite needs something to show";
        }
    }
}

// The table above names exactly the pictures of the game's list, each once.
TEST(PictureList, CoversEveryPictureTheGameLoads)
{
    std::multiset<std::string> listed;
    for (const char* name : DataFiles::NAMES) {
        const std::string file = name;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0)
            listed.insert(file);
    }
    std::multiset<std::string> tested;
    for (const PictureCase& c : pictureCases())
        tested.insert(c.file);
    EXPECT_EQ(tested, listed);
}

TEST(PictureShapes, CrosshairsAreCentredOnTheirMiddlePixel)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    for (int i = 0; i < 10; ++i) {
        Picture p("Menues/crosshair" + std::to_string(i) + ".bmp");
        ASSERT_NE(p.b, nullptr);
        std::vector<int> box = p.opaqueBox();
        // Drawn at (x - 16, y - 16): the crosshair's middle is pixel 16.
        EXPECT_NEAR((box[0] + box[2]) / 2.0, 16.0, 1.5) << "crosshair " << i;
        EXPECT_NEAR((box[1] + box[3]) / 2.0, 16.0, 1.5) << "crosshair " << i;
        EXPECT_TRUE(p.clear(0, 0) && p.clear(31, 31)) << "crosshair " << i;
    }
}

TEST(PictureShapes, OrksStandOnTheBottomRow)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    // Falling, running and pounding orks are placed by their feet.
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i)
        frames.push_back("Textures/orkfall" + std::to_string(i) + ".bmp");
    for (int i = 0; i < 8; ++i)
        frames.push_back("Textures/orkrun" + std::to_string(i) + ".bmp");
    for (int i = 0; i < 6; ++i)
        frames.push_back("Textures/pound" + std::to_string(i) + ".bmp");
    frames.push_back("Textures/orkDrift.bmp");
    frames.push_back("Textures/bombDrift.bmp");
    frames.push_back("Textures/bomb.bmp");
    for (const std::string& f : frames) {
        Picture p(f);
        ASSERT_NE(p.b, nullptr) << f;
        std::vector<int> box = p.opaqueBox();
        EXPECT_GE(box[3], p.b->h - 2) << f << ": feet above the bottom";
        EXPECT_NEAR((box[0] + box[2]) / 2.0, p.b->w / 2.0, p.b->w / 4.0) << f;
    }
}

TEST(PictureShapes, CanopiesFillTheChuteBox)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    // The 40 x 40 chute hit box covers the top 40 rows of the drifting art.
    for (const char* f : {"Textures/orkDrift.bmp", "Textures/bombDrift.bmp"}) {
        Picture p(f);
        ASSERT_NE(p.b, nullptr);
        int wide = 0;
        for (int x = 0; x < p.b->w; ++x)
            wide += !p.clear(x, 15);
        EXPECT_GE(wide, 34) << f;
        EXPECT_LE(p.opaqueBox()[1], 2) << f;
    }
}

TEST(PictureShapes, PlanesAreFairTargetsInSizeOrder)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    Picture bi("Textures/biPlane.bmp"), prop("Textures/propPlane.bmp"), jet("Textures/jet.bmp"),
        buss("Textures/buss.bmp");
    ASSERT_TRUE(bi.b && prop.b && jet.b && buss.b);
    EXPECT_LT(bi.b->w, prop.b->w);
    EXPECT_LT(bi.b->w, jet.b->w);
    EXPECT_GT(buss.b->w, jet.b->w);
    EXPECT_GT(buss.b->w * buss.b->h, prop.b->w * prop.b->h);
    for (const Picture* p : {&bi, &prop, &jet, &buss}) {
        EXPECT_LE(p->b->w, 130);
        // The art fills its hit box.
        std::vector<int> box = p->opaqueBox();
        EXPECT_LE(box[0], 2);
        EXPECT_GE(box[2], p->b->w - 3);
    }
}

TEST(PictureShapes, ProjectilesTurnAboutTheirCentreAndLieAlongX)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    for (const char* f :
         {"Textures/MgTracer.bmp", "Textures/CanShell.bmp", "Textures/Sabbot.bmp"}) {
        Picture p(f);
        ASSERT_NE(p.b, nullptr);
        std::vector<int> box = p.opaqueBox();
        EXPECT_NEAR((box[1] + box[3]) / 2.0, 7.5, 1.0) << f;
        EXPECT_GT(box[2] - box[0], box[3] - box[1]) << f << " should lie along x";
        EXPECT_LE(box[0], 2) << f << " should reach the left edge (its nose)";
    }
}

// The smoke mask is the opacity of every puff: grey, dense in the middle,
// thinning smoothly outward to nothing well inside the square (whose edge
// would otherwise show), and with a ragged rim, so puffs read as clouds
// rather than discs or clusters of round blobs.
TEST(PictureShapes, SmokeMaskIsASoftRaggedCloud)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    Picture p("Textures/smoke.bmp");
    ASSERT_NE(p.b, nullptr);
    ASSERT_EQ(p.b->w, 64);
    auto red = [&](int x, int y) { return getr(getpixel(p.b, x, y)); };
    EXPECT_GT(red(32, 32), 200);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int c = getpixel(p.b, x, y);
            EXPECT_NEAR(getr(c), getb(c), 8) << x << "," << y;
            if (x < 3 || y < 3 || x > 60 || y > 60) {
                EXPECT_LE(getr(c), 2) << "border " << x << "," << y;
            }
            // Soft: no step between neighbours (a blob's rim gives one).
            if (x < 63) {
                EXPECT_LE(std::abs(getr(c) - red(x + 1, y)), 40) << x << "," << y;
            }
            if (y < 63) {
                EXPECT_LE(std::abs(getr(c) - red(x, y + 1)), 40) << x << "," << y;
            }
        }
    // Rings around the centre: their mean falls steadily (no plateau of
    // blobs), and at middle reach it varies around the ring (no disc).
    float previousMean = 0;
    for (int r = 4; r <= 24; r += 4) {
        int low = 255, high = 0, sum = 0;
        constexpr int STEPS = 64;
        for (int k = 0; k < STEPS; ++k) {
            float a = k * 6.2831853f / STEPS;
            int v = red(int(32 + r * std::cos(a)), int(32 + r * std::sin(a)));
            low = std::min(low, v);
            high = std::max(high, v);
            sum += v;
        }
        float mean = float(sum) / STEPS;
        if (r > 4 && previousMean > 40) {
            EXPECT_LT(mean, previousMean - 20) << "ring " << r;
        }
        if (r == 16) {
            EXPECT_GT(high - low, 50) << "ring " << r << " is too even";
        }
        previousMean = mean;
    }
}

TEST(PictureShapes, GroundTilesMeetTheGroundLines)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    // Tiles are drawn from 70 rows above the bottom; orks land 55 to 36
    // rows above it (tile rows 15 to 34), sinking things vanish at row 55.
    Picture grass("Textures/tsGrass1.bmp");
    ASSERT_NE(grass.b, nullptr);
    for (int x = 0; x < 64; ++x) {
        EXPECT_TRUE(grass.clear(x, 0));
        for (int y = 15; y < 70; ++y)
            ASSERT_FALSE(grass.clear(x, y)) << x << "," << y;
    }
    for (int f = 0; f < 3; ++f) {
        Picture water("Textures/water" + std::to_string(f) + ".bmp");
        ASSERT_NE(water.b, nullptr);
        for (int x = 0; x < 64; ++x) {
            EXPECT_TRUE(water.clear(x, 15));
            EXPECT_FALSE(water.clear(x, 55));
        }
    }
    // Shores: land from the column centre inward, water outside.
    Picture left("Textures/tsGrass0.bmp"), right("Textures/tsGrass2.bmp");
    ASSERT_TRUE(left.b && right.b);
    for (int y = 15; y < 35; ++y) {
        EXPECT_TRUE(left.clear(20, y) && !left.clear(40, y)) << y;
        EXPECT_TRUE(right.clear(43, y) && !right.clear(23, y)) << y;
    }
}

TEST(PictureShapes, PanelFramesLeaveWindowsOverTheNumbers)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    // The score is stretched to (W - 125, 42) .. (W - 20, 67) and the frame
    // drawn over it at (W - 125, 0), 5 pixels wider than its own width.
    Picture score("Menues/conScore.bmp");
    ASSERT_NE(score.b, nullptr);
    int drawnW = score.b->w + 5;
    // The digits of a six-digit score cover screen columns 11 to 98 and
    // rows 48 to 63 of the frame.
    for (int y = 48; y <= 63; ++y)
        for (int dx = 11; dx <= 98; ++dx) {
            int sx = dx * score.b->w / drawnW;
            ASSERT_TRUE(score.clear(sx, y)) << "score window closed at " << dx << "," << y;
        }
    EXPECT_FALSE(score.clear(score.b->w / 2, 20)) << "the frame needs its label";
    // Counts are stretched to (W - 102, y + 110), the box drawn at y + 108:
    // up to four digits cover box columns 16 to 79, rows 8 to 23.
    Picture box("Menues/conBox.bmp");
    ASSERT_NE(box.b, nullptr);
    for (int y = 8; y <= 23; ++y)
        for (int x = 16; x <= 79; ++x)
            ASSERT_TRUE(box.clear(x, y)) << "box window closed at " << x << "," << y;
    EXPECT_FALSE(box.clear(0, 0));
}

TEST(PictureShapes, GameOverCutOfTheScoresHeadingHoldsTheWord)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    // The game-over page blits columns 175 to 363 of the heading unscaled.
    Picture p("Menues/ScoresOff.bmp");
    ASSERT_NE(p.b, nullptr);
    int inside = 0, outside = 0;
    for (int y = 0; y < p.b->h; ++y)
        for (int x = 0; x < p.b->w; ++x) {
            int c = getpixel(p.b, x, y);
            // Only the lettering is this bright; plate, rim and rivets are darker.
            bool letter = getr(c) + getg(c) > 340;
            (x >= 175 && x < 175 + 189 ? inside : outside) += letter;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0) << "part of the word falls outside the cut";
}

struct SoundCase {
    SoundBank::Id id;
    float minSeconds, maxSeconds;
};

// Engines are restarted every 12 ticks (480 ms) and must last past that.
const SoundCase soundCases[] = {
    {SoundBank::ARGH1, 0.3f, 3},        {SoundBank::ARGH2, 0.3f, 3},
    {SoundBank::ARGH3, 0.3f, 3},        {SoundBank::CANNON, 0.3f, 3},
    {SoundBank::CHINK1, 0.1f, 1},       {SoundBank::CHINK2, 0.1f, 1},
    {SoundBank::CHINK3, 0.1f, 1},       {SoundBank::CRASH1, 0.5f, 4},
    {SoundBank::CRASH2, 0.5f, 4},       {SoundBank::FLAK, 0.3f, 3},
    {SoundBank::GUNS, 0.1f, 1},         {SoundBank::JET, 0.5f, 0.7f},
    {SoundBank::PROP, 0.5f, 0.7f},      {SoundBank::SPLASH_BIG, 0.3f, 3},
    {SoundBank::SPLASH_SMALL, 0.2f, 2}, {SoundBank::SPLAT, 0.1f, 2},
    {SoundBank::NEW_MINE, 0.5f, 4},     {SoundBank::GUN_JAM, 0.2f, 2},
    {SoundBank::NEW_NEST, 0.5f, 4},     {SoundBank::NEW_CANNON, 0.5f, 4},
    {SoundBank::NEW_SABOT, 0.5f, 4},    {SoundBank::NO_MORE, 0.5f, 4},
    {SoundBank::NO_BUILD, 0.5f, 4},     {SoundBank::LOAD_SABOT, 0.5f, 4},
    {SoundBank::HIGH_SCORE, 0.5f, 4},   {SoundBank::DEFENCE_DESTROYED, 0.5f, 4},
    {SoundBank::POUNDING, 0.5f, 4},
};
static_assert(std::size(soundCases) == SoundBank::LOADED_SOUND_COUNT);

TEST(SoundData, EverySoundLoadsAs16BitAtAnEvenLevelWithoutClipping)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    headless::start();
    for (const SoundCase& c : soundCases) {
        SCOPED_TRACE(DataFiles::SOUNDS[c.id]);
        SAMPLE* s = load_wav(gamePath(DataFiles::SOUNDS[c.id]).c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, 16);
        float seconds = float(s->len) / s->freq;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        // Allegro keeps 16-bit samples unsigned, silence at 0x8000.
        const uint16_t* data = static_cast<const uint16_t*>(s->data);
        int peak = 0;
        for (unsigned long i = 0; i < s->len * (s->stereo ? 2 : 1); ++i)
            peak = std::max(peak, std::abs(int(data[i]) - 0x8000));
        EXPECT_LT(peak, 32000) << "clips";
        // The effects leave headroom for the mix, some 8 dB below full
        // scale; a file far below that is lost under the others.
        EXPECT_GT(peak, 2400) << "too quiet next to the others";
        destroy_sample(s);
    }
}

// Reads a standard MIDI file's tempo and the end tick of every track.
struct MidiFacts {
    int division = 0;
    long tempo = 500000;           // microseconds per quarter note
    std::vector<long> trackEnds;   // ticks
};

bool readMidi(const std::string& path, MidiFacts& m)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd")
        return false;
    m.division = b[12] << 8 | b[13];
    size_t i = 14;
    while (i + 8 <= b.size()) {
        size_t len = size_t(b[i + 4]) << 24 | b[i + 5] << 16 | b[i + 6] << 8 | b[i + 7];
        size_t p = i + 8, end = std::min(b.size(), p + len);
        long tick = 0;
        uint8_t status = 0;
        while (p < end) {
            long delta = 0;
            do
                delta = delta << 7 | (b[p] & 0x7f);
            while (b[p++] & 0x80 && p < end);
            tick += delta;
            if (b[p] & 0x80)
                status = b[p++];
            if (status == 0xFF) {
                uint8_t type = b[p++];
                size_t l = b[p++];
                if (type == 0x51 && l == 3)
                    m.tempo = long(b[p]) << 16 | b[p + 1] << 8 | b[p + 2];
                p += l;
            } else {
                p += (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            }
        }
        m.trackEnds.push_back(tick);
        i = end;
    }
    return !m.trackEnds.empty();
}

class TuneData : public ::testing::TestWithParam<const char*> {};

TEST_P(TuneData, LoadsLastsAMinuteAndLoopsOnOneBeat)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    headless::start();
    std::string path = gamePath(GetParam());
    MIDI* midi = load_midi(path.c_str());
    ASSERT_NE(midi, nullptr);
    destroy_midi(midi);
    MidiFacts m;
    ASSERT_TRUE(readMidi(path, m));
    // Every track ends on the same tick, so the loop restarts in time.
    for (long end : m.trackEnds)
        EXPECT_EQ(end, m.trackEnds[0]);
    double seconds = double(m.trackEnds[0]) / m.division * m.tempo / 1e6;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
}

INSTANTIATE_TEST_SUITE_P(All, TuneData, ::testing::ValuesIn(DataFiles::TUNES));

TEST(SoundSetUp, AllegroCfgPicksDigmidWithAnIndexWhosePatchesExist)
{
    if (!haveData())
        GTEST_SKIP() << "FLAKLINE_GAME_DIR is not set";
    std::ifstream cfg(gamePath("allegro.cfg"));
    ASSERT_TRUE(cfg) << "allegro.cfg missing";
    std::stringstream text;
    text << cfg.rdbuf();
    EXPECT_NE(text.str().find("midi_card = DIGI"), std::string::npos);
    EXPECT_NE(text.str().find("digi_card = ALSA"), std::string::npos);
    EXPECT_NE(text.str().find("patches = patches/default.cfg"), std::string::npos);

    std::ifstream index(gamePath("patches/default.cfg"));
    ASSERT_TRUE(index);
    std::string line;
    int melodic = 0, drums = 0;
    bool inDrums = false;
    while (std::getline(index, line)) {
        std::istringstream words(line);
        std::string number, file;
        if (!(words >> number >> file) || number[0] == '#')
            continue;
        if (file == "begin_multipatch") {
            EXPECT_EQ(number, "129");
            inDrums = true;
            continue;
        }
        struct stat st;
        EXPECT_EQ(stat(gamePath("patches/" + file).c_str(), &st), 0) << file;
        (inDrums ? drums : melodic)++;
    }
    EXPECT_GE(melodic, 60);
    EXPECT_GE(drums, 40);
}

}   // namespace
