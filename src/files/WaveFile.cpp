#include "files/WaveFile.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "files/PlainFile.h"

namespace {

constexpr size_t LARGEST_FAST_WAVE = 64u << 20;   // bytes; larger files go to load_wav
constexpr size_t RIFF_HEADER = 12;                // bytes: "RIFF", size, "WAVE"
constexpr size_t CHUNK_HEADER = 8;                // bytes: name, length
constexpr size_t PCM_FORMAT_LENGTH = 16;          // bytes of a plain PCM format chunk
constexpr int PCM = 1;

uint32_t word16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

uint32_t word32(const unsigned char* p)
{
    return word16(p) | (word16(p + 2) << 16);
}

struct Layout {
    int channels;
    int frequency;
    int bits;
    size_t data;     // offset of the samples
    size_t length;   // bytes of samples
};

// True for exactly one "fmt " chunk of plain PCM, followed somewhere by one
// whole "data" chunk of an even length, and nothing after it but whole
// chunks of other names: the layout the library reads to the same sound.
bool plainLayout(const std::string& bytes, Layout& out)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < RIFF_HEADER || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    bool data = false;
    for (size_t at = RIFF_HEADER; at < size;) {
        if (size - at < CHUNK_HEADER)
            return false;
        const unsigned char* chunk = b + at;
        const size_t length = word32(chunk + 4);
        const size_t body = at + CHUNK_HEADER;
        if (length > size - body)
            return false;
        const bool isFormat = std::memcmp(chunk, "fmt ", 4) == 0;
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        if (isFormat) {
            if (format || data || length != PCM_FORMAT_LENGTH)
                return false;
            const unsigned char* f = b + body;
            out.channels = static_cast<int>(word16(f + 2));
            out.frequency = static_cast<int>(word32(f + 4));
            out.bits = static_cast<int>(word16(f + 14));
            if (word16(f) != PCM || (out.channels != 1 && out.channels != 2) ||
                (out.bits != 8 && out.bits != 16) || out.frequency <= 0)
                return false;
            format = true;
        } else if (isData) {
            if (!format || data || length % 2 != 0 || length == 0)
                return false;
            out.data = body;
            out.length = length;
            data = true;
        }
        at = body + length;
    }
    return format && data;
}

}   // namespace

SAMPLE* WaveFile::load(const char* path)
{
    std::string bytes;
    Layout layout{};
    if (PlainFile::readAll(path, LARGEST_FAST_WAVE, bytes) != PlainFile::Read ||
        !plainLayout(bytes, layout))
        return load_wav(path);

    // The library's sizes: a stereo sound counts its frames, a 16-bit one
    // its words.
    const bool stereo = layout.channels == 2;
    int frames = static_cast<int>(stereo ? (layout.length + 1) / 2 : layout.length);
    if (layout.bits == 16)
        frames /= 2;
    SAMPLE* sound = create_sample(layout.bits, stereo ? TRUE : FALSE, layout.frequency, frames);
    if (!sound)
        return nullptr;
    const auto* samples = reinterpret_cast<const unsigned char*>(bytes.data()) + layout.data;
    if (layout.bits == 8) {
        std::memcpy(sound->data, samples, layout.length);
        return sound;
    }
    // Signed little-endian words become the library's unsigned ones.
    auto* words = static_cast<uint16_t*>(sound->data);
    const size_t count = static_cast<size_t>(frames) * layout.channels;
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<uint16_t>(word16(samples + 2 * i) ^ 0x8000);
    return sound;
}
