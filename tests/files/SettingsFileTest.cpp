#include <gtest/gtest.h>

#include <string>

#include "files/SettingsFile.h"

namespace {

// A format of its own: the file knows nothing of the game's options.
constexpr const char* SHADE_WORDS[] = {"dark|black", "light"};
constexpr SettingsFile::Row FORMAT_ROWS[] = {
    {"speed", 1, 5, nullptr, true, nullptr},
    {"shade", 0, 1, SHADE_WORDS, true, "colour"},
    {"zoom", 0, 3, nullptr, false, nullptr},
};
constexpr SettingsFile FORMAT(FORMAT_ROWS, 3, "# test settings");

struct FormatCase {
    const char* name;
    std::string old;
    unsigned changed;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFileFormat : public testing::TestWithParam<FormatCase> {};

// The written values: speed 4, shade light, zoom 2.
TEST_P(SettingsFileFormat, WritesTheChangedRowsIntoTheOldText)
{
    const SettingsFile::Values values = {4, 1, 2};
    EXPECT_EQ(FORMAT.mergedInto(GetParam().old, values, GetParam().changed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileFormat,
    testing::Values(
        // A row that is not always written appears once a run changed it.
        FormatCase{"newFileHoldsTheAlwaysRows", "", 1u << 0,
                   "# test settings\nspeed = 4\nshade = light\n"},
        FormatCase{"newFileHoldsAChangedRow", "", 1u << 2,
                   "# test settings\nspeed = 4\nshade = light\nzoom = 2\n"},
        // The renamed key's line becomes the new key's, in its place.
        FormatCase{"formerKeyIsRewrittenUnderItsNewName", "colour = dark\nspeed = 1\n", 1u << 1,
                   "shade = light\nspeed = 1\n"},
        FormatCase{"formerKeyStaysWhileItsRowIsUnchanged", "colour = dark\n", 1u << 0,
                   "colour = dark\nspeed = 4\n"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(SettingsFileRows, ReadTheFormerKeyAsTheRowAndEverySpelling)
{
    SettingsFile::Values values = {1, 1, 0};
    FORMAT.parse("colour = black\nzoom = 3\nspeed = 6\n", values);
    EXPECT_EQ(values, (SettingsFile::Values{1, 0, 3}));
    int shade = -1;
    EXPECT_TRUE(SettingsFile::read(FORMAT_ROWS[1], "dark", shade));
    EXPECT_EQ(shade, 0);
    EXPECT_FALSE(SettingsFile::read(FORMAT_ROWS[1], "Dark", shade));
    EXPECT_EQ(SettingsFile::written(FORMAT_ROWS[1], 0), "dark");
}

}   // namespace
