/*
 * Builds tiny valid BMP, WAV and MIDI files in memory, damages them one field at a time and
 * compares the reason the header check gives with the expected one. Each table row carries its
 * bytes, and the start of its name picks the checker that reads them. The later tests write the
 * same bytes to a scratch folder, so that opening, file type, extension and real size come into
 * play, and finally pass them to the library's own loaders. The edits use fixed byte offsets into
 * the builders' output, so a change to a builder's layout moves the offsets in the tables too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/FileHeaders.h"
#include "files/TrialLoad.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as BMP and WAV store numbers. Bits of `v` above 16 are dropped, and `at + 1`
// must already lie inside the vector, since nothing here grows it.
void put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

// Written as two 16-bit halves, low half first: 4096 (0x1000) becomes 00 10 00 00.
void put32(Bytes& b, size_t at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// High byte first, the order of MIDI chunk lengths: 8 becomes 00 00 00 08.
void putBe32(Bytes& b, size_t at, uint32_t v)
{
    b[at] = v >> 24;
    b[at + 1] = (v >> 16) & 0xFF;
    b[at + 2] = (v >> 8) & 0xFF;
    b[at + 3] = v & 0xFF;
}

// A 24-bit, 4 x 2 BMP with the classic 40-byte header, as the game's art is.
Bytes goodBmp()
{
    // A row of 4 pixels takes 4 * 3 = 12 bytes, already a multiple of 4, so BMP row padding adds
    // nothing. With two rows the file is 54 + 24 = 78 bytes, without a spare one: cutting off the
    // last byte is enough to make the pixels run out.
    Bytes b(54 + 12 * 2, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    // Pixels start right after the 14-byte file header and the 40-byte picture header.
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 4);
    put32(b, 22, 2);
    put16(b, 26, 1);
    put16(b, 28, 24);
    return b;
}

// A mono 8-bit PCM WAV of four samples, with a chunk before its format.
Bytes goodWav()
{
    // The LIST chunk fills bytes 12 to 21, which puts the format chunk's body at 30 and the data
    // chunk at 46. The escapes are octal: \20 is a 16-byte format body and \10 is 8 bits per
    // sample. The RIFF length stays zero, and the sound is still expected to pass.
    const char text[] = "RIFF\0\0\0\0WAVELIST\2\0\0\0abfmt \20\0\0\0"
                        "\1\0\1\0\x11\x2b\0\0\x11\x2b\0\0\1\0\10\0data\4\0\0\0\x80\x80\x80\x80";
    // The array's size counts the literal's closing NUL, which is no part of the file; strlen
    // would stop at the first zero byte inside.
    return Bytes(text, text + sizeof text - 1);
}

// A format-1 tune of two tracks holding only their end-of-track events.
Bytes goodMidi()
{
    // The header takes 14 bytes and each track 12, so the tracks start at 14 and 26, with the
    // first one's length at 18.
    const char text[] = "MThd\0\0\0\6\0\1\0\2\0\x60"
                        "MTrk\0\0\0\4\0\xff\x2f\0MTrk\0\0\0\4\0\xff\x2f\0";
    return Bytes(text, text + sizeof text - 1);
}

// A format-1 tune of `tracks` empty tracks: 32 is the most the library's player
// keeps.
Bytes midiWithTracks(int tracks)
{
    // The count goes into the low byte of a 16-bit field whose high byte stays 0, so `tracks` must
    // not exceed 255.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<uint8_t>(tracks), 0, 0x60};
    for (int i = 0; i < tracks; ++i)
        b.insert(b.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xff, 0x2f, 0});
    return b;
}

// One row of the tables. The name is more than a label: its first three letters choose the
// checker.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    const char* reason;   // nullptr: accepted
    uint64_t fileSize;    // 0: the size of `bytes`
};

// GoogleTest finds this by argument type and prints the name in place of a dump of the object's
// bytes.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Names starting with neither "bmp" nor "wav" go to the MIDI checker, so a mistyped prefix tests
// the wrong format.
const char* check(const HeaderCase& c)
{
    // The file size is handed over apart from the byte count, so a row can stand for a big file of
    // which only the head was read.
    const uint64_t size = c.fileSize ? c.fileSize : c.bytes.size();
    const std::string name = c.name;
    if (name.compare(0, 3, "bmp") == 0)
        return FileHeaders::checkBmp(c.bytes.data(), c.bytes.size(), size);
    if (name.compare(0, 3, "wav") == 0)
        return FileHeaders::checkWav(c.bytes.data(), c.bytes.size(), size);
    return FileHeaders::checkMidi(c.bytes.data(), c.bytes.size(), size);
}

// Takes its bytes by value, so the good file that many rows share stays as it was.
template <typename Edit> Bytes edited(Bytes b, Edit edit)
{
    edit(b);
    return b;
}

class FileHeaderCheck : public testing::TestWithParam<HeaderCase> {};

TEST_P(FileHeaderCheck, AcceptsWhatTheLoaderCanServeAndNamesTheRest)
{
    const HeaderCase& c = GetParam();
    const char* reason = check(c);
    // The reason is streamed only when the comparison fails, and then it is not null.
    if (c.reason)
        EXPECT_STREQ(reason, c.reason);
    else
        EXPECT_EQ(reason, nullptr) << reason;
}

std::vector<HeaderCase> bmpCases()
{
    const Bytes good = goodBmp();
    // `good` is captured by reference and outlives the calls; the inner lambda copies the offset
    // and value.
    auto with32 = [&](size_t at, uint32_t v) {
        return edited(good, [=](Bytes& b) { put32(b, at, v); });
    };
    // The OS/2 header: 16-bit sizes, 3-byte colour entries.
    Bytes os2(26 + 12 * 2, 0);
    os2[0] = 'B';
    os2[1] = 'M';
    put32(os2, 10, 26);
    // The header length, 12 here against 40 above, tells the two layouts apart. Pixels follow at
    // 14 + 12 = 26.
    put32(os2, 14, 12);
    put16(os2, 18, 4);
    put16(os2, 20, 2);
    put16(os2, 22, 1);
    put16(os2, 24, 24);
    // An 8-bit picture with its full 256-colour table.
    Bytes paletted(54 + 1024 + 4 * 2, 0);
    // Width, height and planes come over with the header; only the pixel offset and the depth
    // differ. The table is 256 * 4 = 1024 bytes, and a row of 4 one-byte pixels again needs no
    // padding.
    std::copy(good.begin(), good.begin() + 54, paletted.begin());
    put32(paletted, 10, 54 + 1024);
    put16(paletted, 28, 8);
    // Long enough to reach the header length at offset 14, which reads 0x09080706. The ten-byte
    // row ends before that field and so gets another reason.
    const Bytes garbage = {'B', 'M', 0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0,  1,  2,  3,
                           4,   5,   6,    7,    8,    9,    10,   11,   12, 13, 14, 15};
    // Some sizes are picked for their arithmetic. A width of 65540 cut to 16 bits would pass as 4.
    // The widest art has 4096 * 3 * 2 + 54 = 24630 bytes as its file size though only 78 are
    // given. The huge pixel offset, 0x7FFFFFF0, comes with a 2 GiB file size, so it lies inside
    // the file and the gap before the pixels is what gets refused.
    return {
        {"bmpGood", good, nullptr, 0},
        {"bmpOs2", os2, nullptr, 0},
        {"bmpPaletted", paletted, nullptr, 0},
        {"bmpLargestArt", with32(18, 4096), nullptr, 4096ull * 3 * 2 + 54},
        {"bmpTruncatedToTenBytes", Bytes(good.begin(), good.begin() + 10),
         "picture header cut short", 0},
        {"bmpGarbageAfterSignature", garbage, "unknown picture header", 0},
        {"bmpNotBm", edited(good, [](Bytes& b) { b[1] = 'A'; }), "not a BMP picture", 0},
        {"bmpV5Header", with32(14, 124), "unknown picture header", 0},
        {"bmpHuge",
         edited(good,
                [](Bytes& b) {
                    // 60000 * 60000 is 3.6 billion pixels, beyond a signed 32-bit integer; at
                    // three bytes each the total passes 32 bits altogether.
                    put32(b, 18, 60000);
                    put32(b, 22, 60000);
                }),
         "picture larger than 4096 x 4096", 0},
        {"bmpWrapsAt65536", with32(18, 65536 + 4), "picture larger than 4096 x 4096", 0},
        {"bmpTwentyThousandWide", with32(18, 20000), "picture larger than 4096 x 4096", 0},
        {"bmpNegativeWidth", with32(18, static_cast<uint32_t>(-4)), "picture without pixels", 0},
        {"bmpZeroHeight", with32(22, 0), "picture without pixels", 0},
        {"bmpTopDown", with32(22, static_cast<uint32_t>(-2)), "top-down picture", 0},
        {"bmpRunLength", with32(30, 1), "unsupported bit depth or compression", 0},
        {"bmpUnknownCompression", with32(30, 7), "unsupported bit depth or compression", 0},
        {"bmpOddDepth", edited(good, [](Bytes& b) { put16(b, 28, 7); }),
         "unsupported bit depth or compression", 0},
        {"bmpHugePixelOffset", with32(10, 0x7FFFFFF0), "colour table longer than 256 entries",
         0x80000000ull},
        {"bmpOffsetInsideHeader", with32(10, 20), "pixel data inside the header", 0},
        {"bmpPixelsPastTheEnd", Bytes(good.begin(), good.end() - 1),
         "pixel data runs past the end of the file", 0},
    };
}

std::vector<HeaderCase> soundAndTuneCases()
{
    const Bytes wav = goodWav();
    const Bytes midi = goodMidi();
    // Within the body the format code is at 0, channels at 2, sample rate at 4 and bits per sample
    // at 14.
    const size_t fmt = 30;    // first byte of the format chunk's body
    const size_t data = 46;   // the data chunk's name
    auto wav16 = [&](size_t at, uint32_t v) {
        return edited(wav, [=](Bytes& b) { put16(b, at, v); });
    };
    // The negative chunk length, 0xFFFFFFF0, would wrap in 32 bits: 20 + 0xFFFFFFF0 gives 4, a
    // place back inside the file. Two rows share the same 46 bytes: with that as the file size
    // there is no sound data, while with 58 the rest of the file was merely not read, and the
    // reason differs.
    return {
        {"wavGood", wav, nullptr, 0},
        {"wavNotRiff", edited(wav, [](Bytes& b) { b[3] = 'X'; }), "not a RIFF WAVE sound", 0},
        {"wavCompressed", wav16(fmt, 2), "sound not in PCM", 0},
        {"wavFiveChannels", wav16(fmt + 2, 5), "sound neither mono nor stereo", 0},
        {"wavRateZero", edited(wav, [=](Bytes& b) { put32(b, fmt + 4, 0); }),
         "sound sample rate out of range", 0},
        {"wavTwelveBits", wav16(fmt + 14, 12), "sound neither 8 nor 16 bits", 0},
        {"wavDataPastTheEnd", edited(wav, [=](Bytes& b) { put32(b, data + 4, 0x7FFFFFFF); }),
         "sound chunk runs past the end of the file", 0},
        {"wavNegativeChunk", edited(wav, [](Bytes& b) { put32(b, 16, 0xFFFFFFF0); }),
         "sound chunk runs past the end of the file", 0},
        {"wavDataBeforeFormat", edited(wav, [](Bytes& b) { std::memcpy(&b[12], "data", 4); }),
         "sound data before its format", 0},
        {"wavNoData", Bytes(wav.begin(), wav.begin() + data), "no sound data", 0},
        {"wavChunksBeyondTheHead", Bytes(wav.begin(), wav.begin() + data),
         "sound chunks beyond the bytes read", data + 12},
        // The loader would make a sound of each and lose the first.
        {"wavTwoDataChunks",
         edited(wav, [&](Bytes& b) { b.insert(b.end(), wav.begin() + data, wav.end()); }),
         "sound chunk repeated", 0},
        {"wavTrailingChunk",
         edited(wav,
                [](Bytes& b) {
                    // An empty chunk and one loose byte after the sound are tolerated.
                    b.insert(b.end(), {'L', 'I', 'S', 'T', 0, 0, 0, 0, 1});
                }),
         nullptr, 0},
        {"wavTrailingHalfChunk",
         edited(wav,
                [](Bytes& b) {
                    // A chunk name with only two of its four length bytes is refused, unlike the
                    // three stray bytes below.
                    b.insert(b.end(), {'d', 'a', 't', 'a', 4, 0});
                }),
         "sound chunk cut short", 0},
        {"wavTrailingBytes",
         edited(wav,
                [](Bytes& b) {
                    b.insert(b.end(), {'d', 'a', 't'});
                }),
         nullptr, 0},
        {"midiGood", midi, nullptr, 0},
        {"midiRiffWrapped", edited(midi, [](Bytes& b) { std::memcpy(&b[0], "RIFF", 4); }),
         "not a MIDI tune", 0},
        {"midiLongHeader", edited(midi, [](Bytes& b) { putBe32(b, 4, 8); }), "unknown tune header",
         0},
        {"midiFormat2", edited(midi, [](Bytes& b) { b[9] = 2; }), "tune format neither 0 nor 1", 0},
        {"midiNoTracks", edited(midi, [](Bytes& b) { b[11] = 0; }), "tune without 1 to 32 tracks",
         0},
        {"midiThirtyTwoTracks", midiWithTracks(32), nullptr, 0},
        {"midiThirtyThreeTracks", midiWithTracks(33), "tune without 1 to 32 tracks", 0},
        {"midiZeroDivision", edited(midi, [](Bytes& b) { b[13] = 0; }),
         "tune without a beat division", 0},
        {"midiTrackPastTheEnd", edited(midi, [](Bytes& b) { putBe32(b, 18, 0x10000000); }),
         "tune track runs past the end of the file", 0},
        {"midiTrackMissing", Bytes(midi.begin(), midi.begin() + 26), "tune track missing", 0},
        {"midiTrackWithoutHeader", edited(midi, [](Bytes& b) { b[26] = 'X'; }),
         "tune track without its header", 0},
    };
}

// GoogleTest accepts only letters, digits and underscores here, and a name may occur once per
// suite.
std::string caseName(const testing::TestParamInfo<HeaderCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, FileHeaderCheck, testing::ValuesIn(bmpCases()), caseName);
INSTANTIATE_TEST_SUITE_P(SoundsAndTunes, FileHeaderCheck, testing::ValuesIn(soundAndTuneCases()),
                         caseName);

// A scratch folder, removed with everything in it.
struct HeaderScratch : ScratchFolder {
    HeaderScratch() : ScratchFolder("headers") {}
    // A failed ASSERT leaves only this function, not the calling test, which then goes on without
    // the file.
    void write(const char* name, const Bytes& bytes) const
    {
        FILE* f = std::fopen(file(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // An empty vector may have a null data pointer; opening for writing has already created
        // the empty file.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

// Whatever stands in a data file's place, the check answers at once: a FIFO
// without a writer, a device and a folder are refused unread.
TEST(FileHeaderFile, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    HeaderScratch dir;
    // Opening a FIFO for reading normally waits for a writer, so a check that simply opened it
    // would hang here.
    ASSERT_EQ(mkfifo(dir.file("fifo.bmp").c_str(), 0644), 0);
    // Reached through a link, so the type that counts is the target's; reading it would never come
    // to an end.
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero.wav").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("folder.mid").c_str(), 0755), 0);
    for (const char* name : {"fifo.bmp", "zero.wav", "folder.mid"})
        EXPECT_STREQ(FileHeaders::checkFile(dir.file(name).c_str()), "not a regular file") << name;
    // Compares pointers rather than text: the constant itself must come back.
    EXPECT_EQ(FileHeaders::checkFile(dir.file("absent.bmp").c_str()), FileHeaders::CANNOT_OPEN);
}

// Checked by extension, on the file's real size: a picture whose pixels lie
// beyond the bytes read for the check is still measured against the file.
TEST(FileHeaderFile, ChecksEachKindByItsExtension)
{
    HeaderScratch dir;
    dir.write("art.bmp", goodBmp());
    dir.write("sound.wav", goodWav());
    dir.write("tune.mid", goodMidi());
    dir.write("picture.wav", goodBmp());
    // An extension without a checker passes as long as the file holds something.
    dir.write("notes.txt", {'x'});
    dir.write("empty.txt", {});
    EXPECT_EQ(FileHeaders::checkFile(dir.file("art.bmp").c_str()), nullptr);
    EXPECT_EQ(FileHeaders::checkFile(dir.file("sound.wav").c_str()), nullptr);
    EXPECT_EQ(FileHeaders::checkFile(dir.file("tune.mid").c_str()), nullptr);
    EXPECT_STREQ(FileHeaders::checkFile(dir.file("picture.wav").c_str()), "not a RIFF WAVE sound");
    EXPECT_EQ(FileHeaders::checkFile(dir.file("notes.txt").c_str()), nullptr);
    EXPECT_STREQ(FileHeaders::checkFile(dir.file("empty.txt").c_str()), "empty file");

    // A 4096 x 4096 24-bit picture is 48 MiB, far more than the check reads.
    Bytes big = goodBmp();
    put32(big, 18, 4096);
    put32(big, 22, 4096);
    // Leaves just the header, which claims 4096 * 4096 * 3 = 50331648 bytes of pixels.
    big.resize(54);
    dir.write("big.bmp", big);
    EXPECT_STREQ(FileHeaders::checkFile(dir.file("big.bmp").c_str()),
                 "pixel data runs past the end of the file");
    // Lengthens the file with zeros without writing them out. The header is unchanged, so the size
    // alone turns the refusal into a pass.
    ASSERT_EQ(truncate(dir.file("big.bmp").c_str(), 54 + 4096 * 4096 * 3), 0);
    EXPECT_EQ(FileHeaders::checkFile(dir.file("big.bmp").c_str()), nullptr);
}

// What the header check lets through, the library loads; the trial load
// names what it still does not.
TEST(TrialLoad, LoadsEachKindAndRefusesWhatTheLibraryRefuses)
{
    HeaderScratch dir;
    dir.write("art.bmp", goodBmp());
    dir.write("sound.wav", goodWav());
    dir.write("tune.mid", goodMidi());
    const Bytes bmp = goodBmp();
    const Bytes midi = goodMidi();
    dir.write("short.bmp", Bytes(bmp.begin(), bmp.begin() + 10));
    // Offset 30 is the format code; 2 is not plain PCM.
    dir.write("compressed.wav", edited(goodWav(), [](Bytes& b) { put16(b, 30, 2); }));
    dir.write("header.mid", Bytes(midi.begin(), midi.begin() + 6));
    for (const char* name : {"art.bmp", "sound.wav", "tune.mid"})
        EXPECT_TRUE(TrialLoad::loads(dir.file(name).c_str())) << name;
    for (const char* name : {"short.bmp", "compressed.wav", "header.mid", "absent.bmp"})
        EXPECT_FALSE(TrialLoad::loads(dir.file(name).c_str())) << name;
}

}   // namespace
