// F12: the shot is the game's own frame, it never replaces, opens or writes
// through anything planted under its names, two copies of the game keep
// every shot, and the line that tells the player is never in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "display/PixelTable.h"
#include "display/ScreenshotKey.h"
#include "display/ScreenshotWriter.h"
#include "support/ScratchFolder.h"

namespace {

constexpr int SHOT_RACE_PRESSES = 15;   // each copy's, as a player hammering F12 for a second
constexpr int SHOT_PLANT_SECONDS = 6;   // seconds ahead whose names are planted

class ScreenshotFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    const ScratchFolder scratch{"shots"};
    const std::string& root = scratch.folder;
};

struct FreeBitmap {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using ShotBitmap = std::unique_ptr<BITMAP, FreeBitmap>;

ShotBitmap patternFrame(int w, int h)
{
    ShotBitmap frame(create_bitmap_ex(16, w, h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(frame.get(), x, y, makecol16(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    return frame;
}

// Pixels of the PNG at `path` that differ from `frame` as the display shows
// it; -1 when it is no PNG of the frame's size.
int shotDiffers(const std::string& path, BITMAP* frame)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return -1;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) ||
        image.width != static_cast<png_uint_32>(frame->w) ||
        image.height != static_cast<png_uint_32>(frame->h))
        return -1;
    const PixelTable table(_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, 0xFF0000, 0xFF00,
                           0xFF);
    int wrong = 0;
    for (int y = 0; y < frame->h; y++)
        for (int x = 0; x < frame->w; x++) {
            const uint32_t shown = table.entries[getpixel(frame, x, y)];
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * frame->w + x) * 3];
            if (p[0] != (shown >> 16) || p[1] != ((shown >> 8) & 0xFF) || p[2] != (shown & 0xFF))
                wrong++;
        }
    return wrong;
}

// The names a shot may be given in each of the next seconds, from one
// second back: flakline_<stamp><ending>.
std::vector<std::string> namesAhead(const std::string& folder, const std::string& ending)
{
    std::vector<std::string> names;
    const std::time_t now = std::time(nullptr);
    for (std::time_t when = now - 1; when <= now + SHOT_PLANT_SECONDS; ++when) {
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
        names.push_back(folder + "/flakline_" + stamp + ending);
    }
    return names;
}

std::vector<std::string> pngsIn(const ScratchFolder& scratch)
{
    std::vector<std::string> found;
    for (const std::string& name : scratch.names())
        if (ScreenshotWriter::isShotName(name))
            found.push_back(name);
    return found;
}

// The file holds the frame's own 1024 x 768 pixels, widened as the display
// shows them; a second shot in the same second gets a name of its own.
TEST_F(ScreenshotFolder, WritesTheFrameAsItIsAndNeverOverwrites)
{
    const ShotBitmap frame = patternFrame(1024, 768);
    std::string error;
    const std::string folder = root + "/pictures/flakline";
    const std::string first = ScreenshotWriter::save(frame.get(), folder, error);
    const std::string second = ScreenshotWriter::save(frame.get(), folder, error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(folder + "/flakline_", 0), 0u) << first;
    EXPECT_EQ(shotDiffers(first, frame.get()), 0);
    EXPECT_EQ(shotDiffers(second, frame.get()), 0);
}

// A shot in a second that already has one is numbered 2 (the first has no
// number); the names of the seconds around this one are taken first, so the
// test holds whenever the clock turns.
TEST_F(ScreenshotFolder, AShotInATakenSecondIsNumberedTwo)
{
    for (const std::string& name : namesAhead(root, ".png"))
        writeFile(name, "the player's earlier shot\n");
    const std::vector<std::string> wanted = namesAhead(root, "-2.png");
    const ShotBitmap frame = patternFrame(16, 16);
    std::string error;
    const std::string path = ScreenshotWriter::save(frame.get(), root, error);
    EXPECT_NE(std::find(wanted.begin(), wanted.end(), path), wanted.end()) << path << error;
}

TEST_F(ScreenshotFolder, AFolderThatCannotBeMadeIsAnErrorNotAStop)
{
    const ShotBitmap frame = patternFrame(8, 8);
    ASSERT_EQ(std::system(("touch " + root + "/file").c_str()), 0);
    std::string error;
    EXPECT_TRUE(ScreenshotWriter::save(frame.get(), root + "/file/flakline", error).empty());
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(ScreenshotWriter::save(frame.get(), "", error).empty());
    EXPECT_FALSE(error.empty());
}

// Links planted at the names a shot could take or write under: what they
// point at is never written, and they stay as they were.
TEST_F(ScreenshotFolder, APlantedLinkIsNeitherWrittenThroughNorReplaced)
{
    writeFile(scratch.file("outside"), "keep me\n");
    const std::vector<std::string> finals = namesAhead(root, ".png");
    const std::vector<std::string> partials = namesAhead(root, "-2.png.part");
    // One link leads nowhere, the others to a file.
    for (const std::string& name : finals)
        ASSERT_EQ(
            symlink(scratch.file(name == finals[0] ? "missing" : "outside").c_str(), name.c_str()),
            0);
    for (const std::string& name : partials)
        ASSERT_EQ(symlink(scratch.file("outside").c_str(), name.c_str()), 0);
    const ShotBitmap frame = patternFrame(16, 16);
    std::string error;
    const std::string path = ScreenshotWriter::save(frame.get(), root, error);
    ASSERT_FALSE(path.empty()) << error;
    EXPECT_EQ(shotDiffers(path, frame.get()), 0);
    EXPECT_EQ(readFile(scratch.file("outside")), "keep me\n");
    struct stat info;
    for (const std::string& name : finals)
        EXPECT_TRUE(lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) << name;
    for (const std::string& name : partials)
        EXPECT_TRUE(lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) << name;
}

// A FIFO planted under a shot's names is never opened (which would block
// for good without a reader) nor renamed, and the shot takes another name.
TEST_F(ScreenshotFolder, APlantedFifoIsNeverOpened)
{
    const std::vector<std::string> partials = namesAhead(root, ".png.part");
    const std::vector<std::string> finals = namesAhead(root, "-2.png");
    std::vector<int> readers;
    for (const std::string& name : partials) {
        ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
        // Held open here, so a writer that opened it would not block but
        // leave its bytes to be seen.
        readers.push_back(open(name.c_str(), O_RDONLY | O_NONBLOCK));
        ASSERT_GE(readers.back(), 0);
    }
    for (const std::string& name : finals)
        ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    const ShotBitmap frame = patternFrame(16, 16);
    std::string error;
    const std::string path = ScreenshotWriter::save(frame.get(), root, error);
    struct stat info;
    ASSERT_TRUE(lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) << path << ": " << error;
    EXPECT_EQ(shotDiffers(path, frame.get()), 0) << path;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        char byte;
        EXPECT_LE(read(readers[i], &byte, 1), 0) << partials[i] << " was written";
        close(readers[i]);
    }
    for (const std::string& name : partials)
        EXPECT_TRUE(lstat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << name;
    for (const std::string& name : finals)
        EXPECT_TRUE(lstat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << name;
}

// Two copies of the game pressing F12 fifteen times each in the same moment
// keep thirty whole shots and report no failure.
TEST_F(ScreenshotFolder, TwoCopiesShootingAtOnceKeepEveryShot)
{
    const ShotBitmap frame = patternFrame(64, 48);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            char go;
            // Both start when the test closes the pipe.
            while (read(start[0], &go, 1) < 0 && errno == EINTR) {
            }
            int failed = 0;
            for (int i = 0; i < SHOT_RACE_PRESSES; ++i) {
                std::string error;
                failed += ScreenshotWriter::save(frame.get(), root, error).empty();
            }
            _exit(failed);
        }
        copies.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    int failed = 0;
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        failed += WEXITSTATUS(status);
    }
    const std::vector<std::string> shots = pngsIn(scratch);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(shots.size(), 2u * SHOT_RACE_PRESSES);
    EXPECT_EQ(scratch.names().size(), shots.size()) << "something beside the shots";
    for (const std::string& shot : shots)
        EXPECT_EQ(shotDiffers(scratch.file(shot), frame.get()), 0) << shot;
}

// The temporary files of shots and only those are the start-up sweep's.
TEST(ScreenshotWriter, KnowsItsOwnNames)
{
    for (const char* name :
         {"flakline_2027-01-04_06-44-03.png", "flakline_2027-01-04_06-44-03-2.png",
          "flakline_2027-01-04_06-44-03-17.png"})
        EXPECT_TRUE(ScreenshotWriter::isShotName(name)) << name;
    for (const char* name :
         {"flakline_2027-01-04_06-44-03.png.part", "flakline_2027-01-04_06-44-03-.png",
          "flakline_2027-01-04_06-44-0x.png", "flakline_2027-01-04 06-44-03.png", "holiday.png",
          "flakline_.png", "flakline_2027-01-04_06-44-03-2a.png"})
        EXPECT_FALSE(ScreenshotWriter::isShotName(name)) << name;
}

// Pixels of `picture` that differ from `frame`, in rows [top, bottom).
int rowsDiffer(const BITMAP* picture, BITMAP* frame, int top, int bottom)
{
    int differ = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < frame->w; ++x)
            differ += getpixel(const_cast<BITMAP*>(picture), x, y) != getpixel(frame, x, y);
    return differ;
}

// The line that tells the player shows for two seconds on the presented
// picture only: the frame stays as the game drew it, and a second shot
// taken while the line shows holds the game's picture alone.
TEST_F(ScreenshotFolder, TheNoticeIsShownButNeverShot)
{
    const ShotBitmap frame = patternFrame(1024, 768);
    const ShotBitmap before = patternFrame(1024, 768);
    ScreenshotKey key;
    const std::string& folder = root;
    EXPECT_EQ(key.picture(frame.get(), 0, folder, 0), frame.get());

    const BITMAP* shown = key.picture(frame.get(), 1, folder, 1000);
    EXPECT_EQ(key.notice.rfind("saved flakline_", 0), 0u) << key.notice;
    ASSERT_NE(shown, frame.get());
    EXPECT_GT(rowsDiffer(shown, frame.get(), 0, 20), 0) << "no notice at the top";
    EXPECT_EQ(rowsDiffer(shown, frame.get(), 20, 768), 0) << "drawn beyond the top";
    EXPECT_EQ(rowsDiffer(frame.get(), before.get(), 0, 768), 0) << "drawn into the frame";

    shown = key.picture(frame.get(), 2, folder, 1500);
    ASSERT_NE(shown, frame.get());
    const std::vector<std::string> shots = scratch.names();
    ASSERT_EQ(shots.size(), 2u) << "one shot a frame, however many presses";
    for (const std::string& shot : shots)
        EXPECT_EQ(shotDiffers(scratch.file(shot), frame.get()), 0) << shot;

    EXPECT_NE(key.picture(frame.get(), 0, folder, 1500 + ScreenshotKey::NOTICE_MS - 1),
              frame.get());
    EXPECT_EQ(key.picture(frame.get(), 0, folder, 1500 + ScreenshotKey::NOTICE_MS), frame.get());
    EXPECT_TRUE(key.notice.empty());

    // A failure is told the same way.
    shown = key.picture(frame.get(), 1, "", 5000);
    EXPECT_EQ(key.notice.rfind("screenshot failed: ", 0), 0u) << key.notice;
    EXPECT_GT(rowsDiffer(shown, frame.get(), 0, 20), 0);
}

}   // namespace
