#include <gtest/gtest.h>

#include <allegro.h>
#include <cstdlib>
#include <png.h>
#include <string>
#include <vector>

#include "display/PixelTable.h"
#include "display/ScreenshotWriter.h"
#include "support/ScratchFolder.h"

namespace {

class ScreenshotFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }

    const ScratchFolder scratch{"shots"};
    const std::string& root = scratch.folder;
};

// The file holds the frame's own 1024 x 768 pixels, widened as the display
// shows them; a second shot in the same second gets a name of its own.
TEST_F(ScreenshotFolder, WritesTheFrameAsItIsAndNeverOverwrites)
{
    BITMAP* frame = create_bitmap_ex(16, 1024, 768);
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++)
            putpixel(frame, x, y, makecol16(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    std::string error;
    const std::string folder = root + "/pictures/flakline";
    const std::string first = ScreenshotWriter::save(frame, folder, error);
    const std::string second = ScreenshotWriter::save(frame, folder, error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(folder + "/flakline_", 0), 0u) << first;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, first.c_str()));
    ASSERT_EQ(image.width, 1024u);
    ASSERT_EQ(image.height, 768u);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const PixelTable table(_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, 0xFF0000, 0xFF00,
                           0xFF);
    int wrong = 0;
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            const int c = getpixel(frame, x, y);
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * 1024 + x) * 3];
            const uint32_t shown = table.entries[c];
            if (p[0] != (shown >> 16) || p[1] != ((shown >> 8) & 0xFF) || p[2] != (shown & 0xFF))
                wrong++;
        }
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(frame);
}

TEST_F(ScreenshotFolder, AFolderThatCannotBeMadeIsAnErrorNotAStop)
{
    BITMAP* frame = create_bitmap_ex(16, 8, 8);
    clear_to_color(frame, 0);
    ASSERT_EQ(std::system(("touch " + root + "/file").c_str()), 0);
    std::string error;
    EXPECT_TRUE(ScreenshotWriter::save(frame, root + "/file/flakline", error).empty());
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(ScreenshotWriter::save(frame, "", error).empty());
    EXPECT_FALSE(error.empty());
    destroy_bitmap(frame);
}

}   // namespace
