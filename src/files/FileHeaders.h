// FileHeaders: checks the header of a picture (BMP), sound (WAV) or tune
// (MIDI) before the library's loader sees the file. The loaders trust what a
// header declares: a picture of 60000 x 60000 pixels becomes a 4 GB request, a
// sound chunk longer than its file a huge one, and a colour table of a billion
// entries minutes of reading. So a header is accepted only when everything the
// loader will act on is within what the game's own data can hold and inside
// the file; the loader then only meets sizes it can serve.
//
// Each check returns nullptr for a sound header, or a short reason for a
// message ("picture larger than 4096 x 4096"). The checks work on the first
// bytes of a file and its total size, so they run on memory as well.
#pragma once

#include <cstddef>
#include <cstdint>

class FileHeaders {
public:
    static constexpr int MAX_PICTURE_SIDE = 4096;     // pixels, wider than any of the game's art
    static constexpr size_t HEAD_BYTES = 64 * 1024;   // bytes read to check a picture or tune
    // Bytes a sound may have: its chunks are checked to the end of the file.
    static constexpr size_t MAX_SOUND_BYTES = 16 * 1024 * 1024;

    // Given for a file that cannot be opened at all (missing, no permission),
    // which the start-up names differently from a damaged one.
    static const char* const CANNOT_OPEN;

    static const char* checkBmp(const unsigned char* head, size_t headSize, uint64_t fileSize);
    static const char* checkWav(const unsigned char* head, size_t headSize, uint64_t fileSize);
    static const char* checkMidi(const unsigned char* head, size_t headSize, uint64_t fileSize);

    // The extension of the file `path` names, dot included ("" without one).
    static const char* extension(const char* path);

    // Reads the start of `path` (a whole sound), a regular file only (see
    // PlainFile), and checks it by the file's extension (.bmp, .wav, .mid); a
    // file of another extension needs only one byte.
    static const char* checkFile(const char* path);
};
