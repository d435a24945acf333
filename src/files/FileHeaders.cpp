#include "files/FileHeaders.h"

#include <climits>
#include <cstring>
#include <string>

#include "files/PlainFile.h"

namespace {

constexpr uint64_t FILE_HEADER_BYTES = 14;   // "BM", file size, reserved, pixel offset
constexpr uint32_t WINDOWS_INFO_BYTES = 40;
constexpr uint32_t OS2_INFO_BYTES = 12;
constexpr uint64_t BITFIELD_MASK_BYTES = 12;   // three 32-bit masks after a Windows header
constexpr uint64_t MAX_COLOURS = 256;          // entries of the palette the loader fills
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

constexpr uint64_t RIFF_HEADER_BYTES = 12;   // "RIFF", size, "WAVE"
constexpr uint64_t CHUNK_NAME_BYTES = 4;
constexpr uint64_t CHUNK_HEADER_BYTES = 8;   // name and length
constexpr uint64_t PCM_FORMAT_BYTES = 16;
constexpr uint32_t PCM = 1;
constexpr uint32_t MAX_SAMPLE_RATE = 192000;   // Hz

constexpr uint64_t MIDI_HEADER_BYTES = 14;   // "MThd", length 6, format, tracks, division
constexpr uint32_t MIDI_HEADER_LENGTH = 6;
constexpr uint32_t MAX_TRACKS = 32;   // the most the library's player keeps

// Readers that never look past the bytes at hand; a field beyond them reads
// as absent, so every check first asks for the bytes it is about to read.
uint32_t le16(const unsigned char* p)
{
    return p[0] | p[1] << 8;
}

uint32_t le32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint32_t be16(const unsigned char* p)
{
    return p[0] << 8 | p[1];
}

uint32_t be32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Bit depths the loader reads row by row into a bitmap of the declared size.
// Run-length pictures are refused: the game's art is never compressed, and a
// run-length stream says where to write in its own bytes, which no header
// check can vouch for.
bool knownDepth(uint32_t compression, uint32_t bits)
{
    if (compression == BI_RGB)
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (compression == BI_BITFIELDS)
        return bits == 16 || bits == 32;
    return false;
}

}   // namespace

const char* const FileHeaders::CANNOT_OPEN = "cannot be opened";

const char* FileHeaders::checkBmp(const unsigned char* head, size_t headSize, uint64_t fileSize)
{
    if (headSize < 2 || head[0] != 'B' || head[1] != 'M')
        return "not a BMP picture";
    if (headSize < FILE_HEADER_BYTES + 4)
        return "picture header cut short";
    const uint32_t infoBytes = le32(head + FILE_HEADER_BYTES);
    if (infoBytes != WINDOWS_INFO_BYTES && infoBytes != OS2_INFO_BYTES)
        return "unknown picture header";
    if (headSize < FILE_HEADER_BYTES + infoBytes)
        return "picture header cut short";

    const unsigned char* info = head + FILE_HEADER_BYTES;
    const bool windows = infoBytes == WINDOWS_INFO_BYTES;
    // The Windows header holds signed 32-bit sizes (a negative height is a
    // top-down picture); the OS/2 one unsigned 16-bit sizes and no
    // compression field.
    const int64_t width = windows ? int64_t{static_cast<int32_t>(le32(info + 4))} : le16(info + 4);
    const int64_t height = windows ? int64_t{static_cast<int32_t>(le32(info + 8))} : le16(info + 6);
    const uint32_t bits = windows ? le16(info + 14) : le16(info + 10);
    const uint32_t compression = windows ? le32(info + 16) : BI_RGB;

    if (height < 0)
        return "top-down picture";
    if (width <= 0 || height == 0)
        return "picture without pixels";
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE)
        return "picture larger than 4096 x 4096";
    if (!knownDepth(compression, bits))
        return "unsupported bit depth or compression";

    // The loader reads a colour table from the end of the header up to the
    // pixel data, one entry per 4 bytes (3 for OS/2), into a palette of 256.
    const uint64_t pixelOffset = le32(head + 10);
    uint64_t tableStart = FILE_HEADER_BYTES + infoBytes;
    if (compression == BI_BITFIELDS)
        tableStart += BITFIELD_MASK_BYTES;
    if (pixelOffset < tableStart)
        return "pixel data inside the header";
    const uint64_t entryBytes = windows ? 4 : 3;
    if (compression == BI_RGB && (pixelOffset - tableStart) / entryBytes > MAX_COLOURS)
        return "colour table longer than 256 entries";

    // Rows are padded to whole 32-bit words.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelOffset > fileSize || rowBytes * static_cast<uint64_t>(height) > fileSize - pixelOffset)
        return "pixel data runs past the end of the file";
    return nullptr;
}

// The loader walks every chunk after "WAVE" to the end of the file, skipping
// the ones it does not know by their declared length, without padding. Each
// "data" chunk becomes a new sound in the format of the last "fmt " chunk,
// and all but the last are lost, so the whole walk is checked: one format,
// then one data chunk, and neither again.
const char* FileHeaders::checkWav(const unsigned char* head, size_t headSize, uint64_t fileSize)
{
    if (headSize < RIFF_HEADER_BYTES || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE sound";
    bool formatSeen = false;
    bool dataSeen = false;
    // The loader stops at fewer than four bytes left; from four on it takes
    // them for a chunk name, and the missing length bytes for 0xFF.
    for (uint64_t at = RIFF_HEADER_BYTES; at + CHUNK_NAME_BYTES <= fileSize;) {
        if (at + CHUNK_HEADER_BYTES > fileSize)
            return "sound chunk cut short";
        if (at + CHUNK_HEADER_BYTES > headSize)
            return "sound chunks beyond the bytes read";
        const unsigned char* chunk = head + at;
        const uint64_t length = le32(chunk + 4);
        // The loader counts chunk lengths in a signed int.
        if (length > INT_MAX || at + CHUNK_HEADER_BYTES + length > fileSize)
            return "sound chunk runs past the end of the file";
        const bool format = std::memcmp(chunk, "fmt ", 4) == 0;
        const bool data = std::memcmp(chunk, "data", 4) == 0;
        if ((format && formatSeen) || (data && dataSeen))
            return "sound chunk repeated";
        if (format) {
            if (length < PCM_FORMAT_BYTES || at + CHUNK_HEADER_BYTES + PCM_FORMAT_BYTES > headSize)
                return "sound format cut short";
            const unsigned char* body = chunk + CHUNK_HEADER_BYTES;
            if (le16(body) != PCM)
                return "sound not in PCM";
            const uint32_t channels = le16(body + 2);
            const uint32_t rate = le32(body + 4);
            const uint32_t bits = le16(body + 14);
            if (channels != 1 && channels != 2)
                return "sound neither mono nor stereo";
            if (rate == 0 || rate > MAX_SAMPLE_RATE)
                return "sound sample rate out of range";
            if (bits != 8 && bits != 16)
                return "sound neither 8 nor 16 bits";
            formatSeen = true;
        } else if (data) {
            if (!formatSeen)
                return "sound data before its format";
            dataSeen = true;
        }
        at += CHUNK_HEADER_BYTES + length;
    }
    return dataSeen ? nullptr : "no sound data";
}

// The loader takes the header's fields as they come (it assumes the length
// is 6) and then allocates and reads every track by its declared length.
const char* FileHeaders::checkMidi(const unsigned char* head, size_t headSize, uint64_t fileSize)
{
    if (headSize < 4 || std::memcmp(head, "MThd", 4) != 0)
        return "not a MIDI tune";
    if (headSize < MIDI_HEADER_BYTES)
        return "tune header cut short";
    if (be32(head + 4) != MIDI_HEADER_LENGTH)
        return "unknown tune header";
    const uint32_t format = be16(head + 8);
    const uint32_t tracks = be16(head + 10);
    if (format > 1)
        return "tune format neither 0 nor 1";
    if (tracks < 1 || tracks > MAX_TRACKS)
        return "tune without 1 to 32 tracks";
    if (be16(head + 12) == 0)
        return "tune without a beat division";
    uint64_t at = MIDI_HEADER_BYTES;
    for (uint32_t i = 0; i < tracks; ++i) {
        if (at + CHUNK_HEADER_BYTES > fileSize)
            return "tune track missing";
        if (at + CHUNK_HEADER_BYTES > headSize)
            return "tune track too far into the file";
        if (std::memcmp(head + at, "MTrk", 4) != 0)
            return "tune track without its header";
        const uint64_t length = be32(head + at + 4);
        if (length > INT_MAX || at + CHUNK_HEADER_BYTES + length > fileSize)
            return "tune track runs past the end of the file";
        at += CHUNK_HEADER_BYTES + length;
    }
    return nullptr;
}

const char* FileHeaders::extension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    return dot && (!slash || dot > slash) ? dot : "";
}

const char* FileHeaders::checkFile(const char* path)
{
    const char* kind = extension(path);
    // A sound is walked to its end; the other kinds need only their start.
    const bool sound = std::strcmp(kind, ".wav") == 0;
    std::string head;
    uint64_t fileSize = 0;
    switch (PlainFile::readHead(path, sound ? MAX_SOUND_BYTES : HEAD_BYTES, head, fileSize)) {
    case PlainFile::CannotOpen:
    case PlainFile::TooLarge:   // readAll's alone, as is ReadError
    case PlainFile::ReadError:
        return CANNOT_OPEN;
    case PlainFile::NotRegular:
        return "not a regular file";
    case PlainFile::Read:
        break;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    if (std::strcmp(kind, ".bmp") == 0)
        return checkBmp(bytes, head.size(), fileSize);
    if (sound)
        return fileSize > MAX_SOUND_BYTES ? "sound larger than 16 MiB"
                                          : checkWav(bytes, head.size(), fileSize);
    if (std::strcmp(kind, ".mid") == 0)
        return checkMidi(bytes, head.size(), fileSize);
    return head.empty() ? "empty file" : nullptr;
}
