#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/DataFiles.h"
#include "files/FileHeaders.h"
#include "files/TrialLoad.h"
#include "support/GameData.h"
#include "support/ScratchFolder.h"

namespace {

// A complete data folder of its own, which each test may damage.
class DataFilesCheck : public testing::Test, public ScratchFolder {
protected:
    DataFilesCheck() : ScratchFolder("check") {}

    void SetUp() override
    {
        ASSERT_FALSE(folder.empty());
        headless::writeGameData(folder);
    }

    std::string path(const char* name) const { return folder + "/" + name; }

    void overwrite(const char* name, const char* bytes) const
    {
        FILE* file = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes, 1, std::strlen(bytes), file);
        std::fclose(file);
    }
};

TEST_F(DataFilesCheck, ACompleteFolderPasses)
{
    EXPECT_EQ(DataFiles::firstMissing(folder.c_str()), nullptr);
}

TEST_F(DataFilesCheck, NamesTheFirstMissingFile)
{
    std::remove(path("sounds/canover.wav").c_str());
    std::remove(path("Textures/jet.bmp").c_str());
    EXPECT_STREQ(DataFiles::firstMissing(folder.c_str()), "Textures/jet.bmp");
    std::remove(path("Menues/title.bmp").c_str());
    EXPECT_STREQ(DataFiles::firstMissing(folder.c_str()), "Menues/title.bmp");
}

TEST_F(DataFilesCheck, NamesAFileThatIsNotWhatItsNameSays)
{
    struct Case {
        const char* name;
        const char* bytes;
    };
    const Case cases[] = {
        {"Menues/crosshair3.bmp", ""},      // empty
        {"Textures/MgTracer.bmp", "B"},     // cut short
        {"sounds/argh1.wav", "RIFX...."},   // wrong signature
        {"Menues/mars.mid", "MTrk"},        // a track without its header
        {"Menues/ExitOn.bmp", "\x89PNG"},   // a picture of another format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = path(c.name) + ".kept";
        std::rename(path(c.name).c_str(), kept.c_str());
        overwrite(c.name, c.bytes);
        EXPECT_STREQ(DataFiles::firstMissing(folder.c_str()), c.name);
        std::rename(kept.c_str(), path(c.name).c_str());
    }
    EXPECT_EQ(DataFiles::firstMissing(folder.c_str()), nullptr);
}

TEST_F(DataFilesCheck, NamesAFolderStandingWhereAFileShouldBe)
{
    std::remove(path("Textures/splash.bmp").c_str());
    ASSERT_EQ(mkdir(path("Textures/splash.bmp").c_str(), 0755), 0);
    EXPECT_STREQ(DataFiles::firstMissing(folder.c_str()), "Textures/splash.bmp");
}

// Each damage in place of one file of a complete folder: the check names the
// file with the reason the start-up message gives, and answers at once even
// for a FIFO or a device.
TEST_F(DataFilesCheck, GivesTheReasonForADamagedFile)
{
    struct Case {
        const char* name;
        const char* damage;   // bytes, or "fifo", "zero", "gone"
        const char* reason;
    };
    const Case cases[] = {
        {"Menues/title.bmp", "BM\x12\x34\x56\x78\x9a\xbc\xde\xf0", "picture header cut short"},
        {"Textures/orkfall0.bmp", "BM garbage garbage garbage", "unknown picture header"},
        {"Menues/infdance.mid", "MThd\x7f\x7f\x7f\x7f", "tune header cut short"},
        {"sounds/flack.wav", "fifo", "not a regular file"},
        {"Menues/crosshair5.bmp", "zero", "not a regular file"},
        {"sounds/guns.wav", "gone", FileHeaders::CANNOT_OPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kept = path(c.name) + ".kept";
        ASSERT_EQ(std::rename(path(c.name).c_str(), kept.c_str()), 0);
        if (std::strcmp(c.damage, "fifo") == 0)
            ASSERT_EQ(mkfifo(path(c.name).c_str(), 0644), 0);
        else if (std::strcmp(c.damage, "zero") == 0)
            ASSERT_EQ(symlink("/dev/zero", path(c.name).c_str()), 0);
        else if (std::strcmp(c.damage, "gone") != 0)
            overwrite(c.name, c.damage);
        const char* reason = nullptr;
        EXPECT_STREQ(DataFiles::firstMissing(folder.c_str(), &reason), c.name);
        EXPECT_STREQ(reason, c.reason);
        std::remove(path(c.name).c_str());
        std::rename(kept.c_str(), path(c.name).c_str());
    }
    EXPECT_EQ(DataFiles::firstMissing(folder.c_str()), nullptr);
}

// The header check vouches for sizes only; the trial load runs the library's
// loaders over the same list.
TEST_F(DataFilesCheck, TrialLoadNamesAFileTheLibraryRefuses)
{
    EXPECT_EQ(TrialLoad::firstRefused(folder.c_str()), nullptr);
    overwrite("Textures/jet.bmp", "BM");
    overwrite("sounds/splat.wav", "RIFF");
    EXPECT_STREQ(TrialLoad::firstRefused(folder.c_str()), "Textures/jet.bmp");
}

// At start-up what the trial loaded is kept and handed to the loaders, each
// file once: run where no data is, only a kept file can come back, and a
// second take of the same name has to load it, which fails there.
TEST_F(DataFilesCheck, TheTrialKeepsEachFileForOneLoader)
{
    TrialLoad trial;
    ASSERT_EQ(trial.firstRefusedKeeping(folder.c_str()), nullptr);
    headless::ScopedWorkingDir nowhere("/");
    PALETTE palette;
    for (const char* name : {"Menues/title.bmp", "Textures/jet.bmp"}) {
        BITMAP* picture = TrialLoad::takeBitmap(&trial, name, palette);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_GT(picture->w, 0) << name;
        destroy_bitmap(picture);
        EXPECT_EQ(TrialLoad::takeBitmap(&trial, name, palette), nullptr) << name;
    }
    SAMPLE* sound = TrialLoad::takeSample(&trial, "sounds/guns.wav");
    EXPECT_NE(sound, nullptr);
    destroy_sample(sound);
    MIDI* tune = TrialLoad::takeMidi(&trial, "Menues/infdance.mid");
    EXPECT_NE(tune, nullptr);
    destroy_midi(tune);
    EXPECT_EQ(TrialLoad::takeSample(&trial, "sounds/guns.wav"), nullptr);
    EXPECT_EQ(TrialLoad::takeSample(nullptr, "sounds/guns.wav"), nullptr) << "no trial: loaded";
}

TEST(DataFiles, ListsEveryFileOnceByFolder)
{
    std::set<std::string> seen;
    int menues = 0;
    int textures = 0;
    int sounds = 0;
    for (const char* name : DataFiles::NAMES) {
        EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
        const std::string text = name;
        menues += text.compare(0, 7, "Menues/") == 0;
        textures += text.compare(0, 9, "Textures/") == 0;
        sounds += text.compare(0, 7, "sounds/") == 0;
    }
    // Title, 10 crosshairs, 14 buttons, 4 tunes, 7 panel pictures; the 73
    // battlefield pictures; the 27 sound effects.
    EXPECT_EQ(menues, 36);
    EXPECT_EQ(textures, 73);
    EXPECT_EQ(sounds, 27);
    EXPECT_EQ(seen.count("Textures/MgTracer.bmp"), 1u);   // letter case is part of the name
    EXPECT_EQ(seen.count("Menues/crosshair9.bmp"), 1u);
}

}   // namespace
