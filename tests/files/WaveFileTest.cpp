/*
 * Checks WaveFile::load against the library's load_wav, which serves as the reference: no expected
 * result is stored, only agreement is demanded. One test builds wave files in memory, chunk by
 * chunk, writes each to a scratch folder and loads it both ways by path. The other does the same
 * with the .wav files of the generated game data. Both call headless::start() first and hand each
 * path to expectSameAsLibrary, which owns the two samples and frees them after comparing.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/WaveFile.h"
#include "support/Headless.h"
#include "support/ScratchFolder.h"

namespace {

// The two loads of one file agree: both refuse it, or both give the same
// sound, field for field and byte for byte.
void expectSameAsLibrary(const std::string& path)
{
    SAMPLE* ours = WaveFile::load(path.c_str());
    SAMPLE* library = load_wav(path.c_str());
    // A mismatch returns from this helper only, so the caller goes on to its next file. Past this
    // line both pointers are null or both are set, which is why testing `ours` alone is enough
    // below.
    ASSERT_EQ(ours == nullptr, library == nullptr) << path;
    if (ours) {
        EXPECT_EQ(ours->bits, library->bits) << path;
        EXPECT_EQ(ours->stereo, library->stereo) << path;
        EXPECT_EQ(ours->freq, library->freq) << path;
        EXPECT_EQ(ours->priority, library->priority) << path;
        EXPECT_EQ(ours->len, library->len) << path;
        EXPECT_EQ(ours->loop_start, library->loop_start) << path;
        EXPECT_EQ(ours->loop_end, library->loop_end) << path;
        EXPECT_EQ(ours->param, library->param) << path;
        // The EXPECTs above do not stop on a difference, so the sizes are compared again: with
        // unequal ones memcmp could run past the shorter buffer.
        if (ours->len == library->len && ours->bits == library->bits &&
            ours->stereo == library->stereo) {
            // `len` counts frames, not bytes: 100 frames of 16-bit stereo are 100 * 2 * 2 = 400
            // bytes.
            const size_t bytes =
                static_cast<size_t>(ours->len) * (ours->stereo ? 2 : 1) * (ours->bits / 8);
            EXPECT_EQ(std::memcmp(ours->data, library->data, bytes), 0) << path;
        }
        destroy_sample(ours);
        destroy_sample(library);
    }
}

// Low byte first, whatever the host's own order: 22050 (0x5622) becomes 22 56. Bits above the
// sixteenth are dropped.
void put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, unsigned v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// `name` must have at least four characters, hence the space in "fmt ". The size written counts
// the body alone, without the eight bytes of name and size.
std::string chunk(const char* name, const std::string& body)
{
    std::string c(name, 4);
    put32(c, static_cast<unsigned>(body.size()));
    return c + body;
}

std::string format(int tag, int channels, int bits, size_t extra = 0)
{
    std::string f;
    put16(f, tag);
    put16(f, channels);
    put32(f, 22050);
    // Bytes a second, then bytes a frame, both derived from the arguments: 16-bit stereo gives
    // 88200 and 4.
    put32(f, 22050 * channels * bits / 8);
    put16(f, channels * bits / 8);
    put16(f, bits);
    return f + std::string(extra, '\0');
}

// Bytes of every value, 0xFF 0xFF words among them.
std::string samples(size_t n)
{
    std::string s;
    // A fixed formula, so each run tests the same sound: 0, 37, 74, 255, 148 and so on.
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>(i % 7 == 3 ? 0xFF : (i * 37) & 0xFF);
    return s;
}

std::string riff(const std::string& chunks)
{
    std::string r = "RIFF";
    // The 4 is for "WAVE"; "RIFF" and the size itself are not counted. A 24-byte format chunk and
    // a 408-byte data chunk give 436, in a file of 444 bytes.
    put32(r, static_cast<unsigned>(chunks.size() + 4));
    return r + "WAVE" + chunks;
}

struct WaveCase {
    const char* what;
    std::string bytes;
};

}   // namespace

// Not tried: two data chunks, which the library reads by dropping the first
// sound without freeing it.
TEST(WaveFile, LoadsEveryLayoutAsTheLibraryDoes)
{
    headless::start();
    const std::string list = chunk("LIST", std::string(10, 'x'));
    // Layouts to refuse belong here as much as good ones, since both loaders returning null counts
    // as agreement. "cut short" keeps 300 bytes: 44 of headers and 256 of the 400 sample bytes,
    // while the size fields still promise them all.
    const WaveCase cases[] = {
        {"16-bit mono", riff(chunk("fmt ", format(1, 1, 16)) + chunk("data", samples(400)))},
        {"16-bit stereo", riff(chunk("fmt ", format(1, 2, 16)) + chunk("data", samples(400)))},
        {"16-bit stereo, half a frame over",
         riff(chunk("fmt ", format(1, 2, 16)) + chunk("data", samples(402)))},
        {"8-bit mono", riff(chunk("fmt ", format(1, 1, 8)) + chunk("data", samples(300)))},
        {"8-bit stereo", riff(chunk("fmt ", format(1, 2, 8)) + chunk("data", samples(300)))},
        {"odd data", riff(chunk("fmt ", format(1, 1, 16)) + chunk("data", samples(401)))},
        {"other chunks around",
         riff(list + chunk("fmt ", format(1, 1, 16)) + list + chunk("data", samples(200)) + list)},
        {"a longer format chunk",
         riff(chunk("fmt ", format(1, 1, 16, 2)) + chunk("data", samples(200)))},
        {"not PCM", riff(chunk("fmt ", format(3, 1, 16)) + chunk("data", samples(200)))},
        {"24 bits", riff(chunk("fmt ", format(1, 1, 24)) + chunk("data", samples(300)))},
        {"no format", riff(chunk("data", samples(200)))},
        {"no data", riff(chunk("fmt ", format(1, 1, 16)))},
        {"cut short",
         riff(chunk("fmt ", format(1, 1, 16)) + chunk("data", samples(400))).substr(0, 300)},
        {"not a wave", "RIFF\x10\0\0\0AVI LIST"},
        {"empty", ""},
    };
    ScratchFolder scratch("wave");
    ASSERT_FALSE(scratch.folder.empty());
    int n = 0;
    for (const WaveCase& c : cases) {
        const std::string path = scratch.file(std::to_string(n++) + ".wav");
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        // Closed before the comparison, so that buffered bytes are in the file when the loaders
        // open it by path.
        std::fclose(f);
        // The path holds only a running number, so the trace is what tells which layout failed.
        SCOPED_TRACE(c.what);
        expectSameAsLibrary(path);
    }
}

TEST(WaveFile, LoadsEverySoundOfTheGameAsTheLibraryDoes)
{
    headless::start();
    const std::string dir = std::string(headless::gameDir()) + "/sounds";
    DIR* folder = opendir(dir.c_str());
    // A missing folder skips the test, but a folder without a single .wav file fails it further
    // down.
    if (!folder)
        GTEST_SKIP() << "the generated game data is not built";
    std::vector<std::string> sounds;
    while (dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        // The length test comes first so that size() - 4 cannot wrap round; it also passes over a
        // file named just ".wav".
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0)
            sounds.push_back(dir + "/" + name);
    }
    closedir(folder);
    ASSERT_FALSE(sounds.empty());
    for (const std::string& path : sounds)
        expectSameAsLibrary(path);
}
