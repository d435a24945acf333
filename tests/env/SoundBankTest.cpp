#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "env/SoundBank.h"
#include "env/SoundEntry.h"
#include "support/DefenceArt.h"
#include "support/Headless.h"

using art::at;

namespace {

constexpr int CANNON = 3;   // gap 2
constexpr int GUNS = 10;    // gap 2
constexpr int SPLAT = 15;   // gap 10

// The bank loads its files from the working folder, which the tests do not
// have; each entry under test gets a tiny sample of its own so that what the
// bank starts can be counted.
class SoundBankTest : public ::testing::Test {
protected:
    SoundBank bank;

    // Keeps a sample that did load and otherwise creates 16 silent 8-bit mono samples. An entry
    // without a sample never raises startCount, so tests that count starts call this first.
    void giveSample(int id)
    {
        SoundEntry& e = *bank.sounds[id];
        if (!e.sample)
            e.sample = create_sample(8, 0, 11025, 16);
        ASSERT_NE(e.sample, nullptr);
    }
};

// Volume is 175 at the top centre, rises by 100 towards the bottom, loses up to 110 towards either
// side and is capped at 255. The lower left corner gives 175 + 100 - 110 = 165; the bottom centre
// would give 275 and is held at 255.
struct PlaceCase {
    float x, y;
    int volume;   // sfxVolume 10
    int panSwapped;
    int panPlain;
};

class SoundBankPlaces : public SoundBankTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SoundBankPlaces, VolumeAndPanFollowThePlace)
{
    const PlaceCase c = GetParam();
    giveSample(CANNON);
    bank.sfxVolume = 10;
    for (bool swapped : {true, false}) {
        bank.speakersSwapped = swapped;
        // The second pass reuses an entry that has just started. Five ticks exceed its gap of 2,
        // so the new request is accepted.
        for (int i = 0; i < 5; ++i)
            bank.update();   // past the gap
        bank.play(CANNON, at(c.x, c.y));
        // Taken between play() and update(), since the request alone must not start anything.
        const int before = bank.sounds[CANNON]->startCount;
        bank.update();
        const SoundEntry& e = *bank.sounds[CANNON];
        EXPECT_EQ(e.startCount, before + 1);
        EXPECT_EQ(e.volume, c.volume) << c.x << "," << c.y;
        EXPECT_EQ(e.pan, swapped ? c.panSwapped : c.panPlain) << c.x << "," << c.y;
    }
}

// The two pans mirror each other as 255 minus the other, so the centre is 128 or 127. The last
// place lies off the screen, where volume and pan must stay within 0 to 255.
INSTANTIATE_TEST_SUITE_P(
    CornersAndCentre, SoundBankPlaces,
    ::testing::Values(PlaceCase{0, 0, 65, 0, 255}, PlaceCase{1024, 0, 65, 255, 0},
                      PlaceCase{0, 768, 165, 0, 255}, PlaceCase{1024, 768, 165, 255, 0},
                      PlaceCase{512, 384, 225, 128, 127}, PlaceCase{512, 0, 175, 128, 127},
                      PlaceCase{512, 768, 255, 128, 127}, PlaceCase{-300, 2000, 255, 0, 255}));

TEST_F(SoundBankTest, StartsWithTheTableGapsAndSettings)
{
    EXPECT_EQ(bank.sfxVolume, 9);
    EXPECT_TRUE(bank.speakersSwapped);
    const int gaps[SoundBank::SOUND_COUNT] = {30, 15, 20, 2,  5,  8,  6,  8, 8,  4,
                                              2,  11, 11, 10, 8,  10, 50, 5, 50, 50,
                                              50, 50, 50, 50, 50, 50, 50, 4, 4,  4};
    // The last three entries have no file and keep the defaults of a plain SoundEntry, a gap of 4
    // and 2 ticks since the last start.
    for (int id = 0; id < SoundBank::SOUND_COUNT; ++id) {
        EXPECT_EQ(bank.sounds[id]->minGap, gaps[id]) << id;
        // Loaded entries accept their first request at once.
        EXPECT_EQ(bank.sounds[id]->ticksSinceStart, id < 27 ? 10000 : 2) << id;
    }
}

TEST_F(SoundBankTest, VolumeSettingScalesOnceAndTheFirstRequestOfATickWins)
{
    giveSample(GUNS);
    bank.play(GUNS, at(512, 384));
    bank.play(GUNS, at(512, 384));
    // Quieter and far to the left: had it replaced the pending request, the pan would no longer be
    // 128.
    bank.play(GUNS, at(10, 384));
    bank.update();
    const SoundEntry& e = *bank.sounds[GUNS];
    EXPECT_EQ(e.startCount, 1);
    // 225 x 9 / 10 gives 202. Scaling again on the second request would bring it down to 181.
    EXPECT_EQ(e.volume, 225 * 9 / 10);
    EXPECT_EQ(e.pan, 128);
}

TEST_F(SoundBankTest, OnlyARequestLouderByMoreThanFortyReplacesThePendingOne)
{
    SoundEntry& e = *bank.sounds[SPLAT];
    giveSample(SPLAT);
    bank.sfxVolume = 10;
    // Along the top edge the volume is 175 less the side loss.
    ASSERT_EQ(e.volumeAt(162, 0), 100);
    ASSERT_EQ(e.volumeAt(349, 0), 140);
    ASSERT_EQ(e.volumeAt(353, 0), 141);

    // From 100 to 140 is a rise of exactly 40, which is not enough; 141 is one more and takes over
    // both volume and pan.
    bank.play(SPLAT, at(162, 0));
    bank.play(SPLAT, at(349, 0));
    EXPECT_EQ(e.volume, 100);
    bank.play(SPLAT, at(353, 0));
    EXPECT_EQ(e.volume, 141);
    EXPECT_EQ(e.pan, 255 - 167);   // trunc(255 - 353 * 255 / 1024.0), mirrored
    bank.update();
    // Replacing a pending request does not add a start.
    EXPECT_EQ(e.startCount, 1);
}

TEST_F(SoundBankTest, CannonShotsEveryTickStartEveryThirdTick)
{
    giveSample(CANNON);
    int startedAt[4] = {};
    int starts = 0;
    // A gap of 2 means two ticks must pass in between, so requests on every tick start at 0, 3, 6
    // and 9. Ten ticks are just enough for the fourth.
    for (int tick = 0; tick < 10 && starts < 4; ++tick) {
        bank.play(CANNON, at(400, 700));
        const int before = bank.sounds[CANNON]->startCount;
        bank.update();
        if (bank.sounds[CANNON]->startCount > before)
            startedAt[starts++] = tick;
    }
    ASSERT_EQ(starts, 4);
    EXPECT_EQ(startedAt[0], 0);
    EXPECT_EQ(startedAt[1], 3);
    EXPECT_EQ(startedAt[2], 6);
    EXPECT_EQ(startedAt[3], 9);
}

TEST_F(SoundBankTest, SilentVolumeStillStartsAndBlocksTheGap)
{
    giveSample(SPLAT);
    bank.sfxVolume = 0;
    bank.play(SPLAT, at(512, 768));
    bank.update();
    EXPECT_EQ(bank.sounds[SPLAT]->startCount, 1);
    EXPECT_EQ(bank.sounds[SPLAT]->volume, 0);
    bank.play(SPLAT, at(512, 768));
    // An accepted request would have set this back to 0. It stays at 1 because the silent start
    // still holds the gap of 10.
    EXPECT_EQ(bank.sounds[SPLAT]->ticksSinceStart, 1);
}

TEST_F(SoundBankTest, EntriesWithoutASampleCountRequestsButPlayNothing)
{
    // Entry 26 stands for a file that failed to load; 27 to 29 have no file.
    SoundEntry& failed = *bank.sounds[26];
    if (failed.sample) {
        // The pointer is cleared after the sample is freed, so the entry looks like one whose file
        // was never found.
        destroy_sample(failed.sample);
        failed.sample = nullptr;
    }
    bank.play(26, at(500, 500));
    EXPECT_EQ(failed.ticksSinceStart, 0);
    // Sixty ticks outlast the gap of 50 of entry 26, so it accepts a request again in this loop
    // and still starts nothing.
    for (int tick = 0; tick < 60; ++tick) {
        for (int id : {26, 27, 28, 29})
            bank.play(id, at(500, 500));
        bank.update();
    }
    for (int id : {26, 27, 28, 29})
        EXPECT_EQ(bank.sounds[id]->startCount, 0) << id;
    EXPECT_GT(failed.ticksSinceStart, 0);
}

TEST_F(SoundBankTest, IdsOutsideTheBankAreIgnored)
{
    bank.play(-1, at(1, 1));
    // The count itself is the first id past the end. Since an accepted request sets
    // ticksSinceStart to 0, no entry may show 0 afterwards.
    bank.play(SoundBank::SOUND_COUNT, at(1, 1));
    for (const SoundEntry* e : bank.sounds)
        EXPECT_NE(e->ticksSinceStart, 0);
}

TEST(SoundEntry, NoScreenMeansSilenceAtTheCentrePan)
{
    GFX_DRIVER* saved = gfx_driver;
    // Allegro reports a screen size of 0 without a driver, so the volume and pan formulas have no
    // width or height to divide by. The driver is put back before the checks, as other tests need
    // it.
    gfx_driver = nullptr;
    SoundEntry e;
    const int volume = e.volumeAt(100, 100);
    e.aimAt(100, 100);
    gfx_driver = saved;
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(e.volume, 0);
    EXPECT_EQ(e.pan, 128);
}

TEST(SoundEntry, LoadingAMissingFileKeepsTheGapWithoutASample)
{
    SoundEntry e;
    EXPECT_EQ(e.ticksSinceStart, 2);
    EXPECT_EQ(e.minGap, 4);
    e.load("no/such/file.wav", 7);
    EXPECT_EQ(e.sample, nullptr);
    EXPECT_EQ(e.minGap, 7);
    // A new entry has waited 2 ticks, less than the gap of 7, so load() must make it ready even
    // when the file is missing.
    EXPECT_TRUE(e.request(10, 10));
    e.update();
    EXPECT_EQ(e.startCount, 0);
}

// The bank reads its files relative to the working folder, as the game does
// from its own folder. This needs the generated sounds; without them (data not
// built yet) there is nothing to load and the test is skipped.
TEST(SoundBankFiles, LoadsEverySoundOfTheGameFolder)
{
    const std::string dir = headless::gameDir();
    if (dir.empty() || access((dir + "/sounds/argh1.wav").c_str(), R_OK) != 0)
        GTEST_SKIP() << "no generated sounds in '" << dir << "'";
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    SoundBank bank;
    // The bank loads in its constructor, so the working folder is needed just for that line and is
    // restored at once for the tests that follow.
    ASSERT_EQ(chdir(here), 0);
    for (int id = 0; id < SoundBank::SOUND_COUNT; ++id)
        EXPECT_EQ(bank.sounds[id]->sample != nullptr, id < SoundBank::LOADED_SOUND_COUNT) << id;
}

}   // namespace

namespace {

// A sample of `seconds` at 11025 Hz for entry `id` of `bank`.
void giveLongSample(SoundBank& bank, int id, double seconds)
{
    SoundEntry& e = *bank.sounds[id];
    // Run in a folder with sounds, the bank has loaded one already.
    if (e.sample)
        destroy_sample(e.sample);
    e.sample = create_sample(8, 0, 11025, static_cast<int>(11025 * seconds));
    ASSERT_NE(e.sample, nullptr);
}

}   // namespace

// An announcement ducks the rest for as many updates as it lasts and the
// hold after it; what each request computed stays as it was, and the
// high-score call ducks nothing.
TEST_F(SoundBankTest, AnAnnouncementDucksTheRestForItsLength)
{
    giveLongSample(bank, SoundBank::NEW_NEST, 1.0);   // 25 ticks and a part
    giveSample(GUNS);
    giveLongSample(bank, SoundBank::HIGH_SCORE, 1.0);
    EXPECT_TRUE(SoundBank::announces(SoundBank::NEW_NEST));
    EXPECT_FALSE(SoundBank::announces(GUNS));
    EXPECT_FALSE(SoundBank::announces(SoundBank::HIGH_SCORE));

    bank.play(SoundBank::HIGH_SCORE, at(512, 768));
    bank.update();
    EXPECT_FALSE(bank.ducking.on);

    bank.play(GUNS, at(512, 768));
    const int gunsVolume = bank.sounds[GUNS]->volume;
    bank.play(SoundBank::NEW_NEST, at(512, 768));
    bank.update();
    EXPECT_TRUE(bank.ducking.on);
    EXPECT_EQ(bank.sounds[GUNS]->volume, gunsVolume);
    int updates = 1;
    while (bank.ducking.on && updates < 100) {
        bank.update();
        ++updates;
    }
    EXPECT_EQ(updates, 26 + Ducking::HOLD_TICKS);
    EXPECT_EQ(bank.speakingTicks, 0);

    // Leaving the battle mid-announcement ends it at once.
    bank.play(SoundBank::NEW_NEST, at(512, 768));
    for (int i = 0; i < 60; ++i)
        bank.update();
    bank.play(SoundBank::NEW_NEST, at(512, 768));
    bank.update();
    ASSERT_TRUE(bank.ducking.on);
    bank.endDucking();
    EXPECT_FALSE(bank.ducking.on);
    EXPECT_EQ(bank.speakingTicks, 0);
}
