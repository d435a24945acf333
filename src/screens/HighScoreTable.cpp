#include "screens/HighScoreTable.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/AtomicFile.h"
#include "files/PlainFile.h"

namespace {

constexpr int DEFAULT_LOWEST = 100;   // points
constexpr int DEFAULT_STEP = 200;     // points between default rows
constexpr int NAME_CHARS = HighScoreTable::NAME_SHOWN;
// Stands for a name the file format could not carry: an empty word would let
// the score slide into the name's place on the next read.
constexpr const char* BLANK_NAME = "_";

// The one line a run says when its new row stays out of the file.
void sayNotWritten(const char* path, const char* problem)
{
    std::fprintf(stderr,
                 "flakline: cannot write %s (%s); the new high score is kept for this run only\n",
                 path, problem);
}

// The white space of the C locale, which separates the file's words.
bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space; returns the first other character (or EOF) unread.
int peekWord(FILE* file)
{
    int c = std::fgetc(file);
    while (c != EOF && isBlank(c))
        c = std::fgetc(file);
    if (c != EOF)
        std::ungetc(c, file);
    return c;
}

// Reads one word; keeps its first NAME_CHARS characters and skips the rest.
// Zero bytes are dropped so that the stored name is the whole kept word.
void readName(FILE* file, char* name)
{
    int length = 0;
    int c = std::fgetc(file);
    while (c != EOF && !isBlank(c)) {
        if (c != '\0' && length < NAME_CHARS)
            name[length++] = static_cast<char>(c);
        c = std::fgetc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    std::memset(name + length, 0, HighScoreTable::NAME_SIZE - length);
    if (length == 0)
        std::strcpy(name, BLANK_NAME);
}

// Reads a signed decimal like "%d", but a value beyond the range of an int is
// clamped to it instead of being undefined. False when no digit follows (the
// offending character stays unread, as with scanf).
bool readScore(FILE* file, int& score)
{
    if (peekWord(file) == EOF)
        return false;
    int c = std::fgetc(file);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    if (c == EOF || c < '0' || c > '9') {
        if (c != EOF)
            std::ungetc(c, file);
        return false;
    }
    // Accumulate the magnitude as a negative number, whose range is the wider.
    long long value = 0;
    while (c != EOF && c >= '0' && c <= '9') {
        if (value > -(1LL << 40))
            value = value * 10 - (c - '0');
        c = std::fgetc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    if (negative)
        score = value < INT_MIN ? INT_MIN : static_cast<int>(value);
    else
        score = -value > INT_MAX ? INT_MAX : static_cast<int>(-value);
    return true;
}

// Copies a name as the file can carry it: one word of at most NAME_CHARS
// characters, white space turned into underscores, never empty.
void copyName(char* dest, const char* source)
{
    int length = 0;
    while (length < NAME_CHARS && source[length] != '\0') {
        const char c = source[length];
        dest[length] = isBlank(static_cast<unsigned char>(c)) ? '_' : c;
        ++length;
    }
    std::memset(dest + length, 0, HighScoreTable::NAME_SIZE - length);
    if (length == 0)
        std::strcpy(dest, BLANK_NAME);
}

}   // namespace

HighScoreTable::HighScoreTable(int (&scores)[ROWS], char (&names)[ROWS][NAME_SIZE])
    : scores(scores), names(names)
{}

void HighScoreTable::setDefaults()
{
    for (int i = 0; i < ROWS; ++i) {
        scores[i] = DEFAULT_LOWEST + DEFAULT_STEP * i;
        copyName(names[i], DEFAULT_NAME);
    }
}

// Each row is read as "%s %d " would read it: a word, then a number. A row
// whose number is missing keeps its old score, and the next row starts at the
// character that stopped the number, as with scanf.
void HighScoreTable::read(FILE* file)
{
    for (int i = 0; i < ROWS; ++i) {
        if (peekWord(file) == EOF)
            return;
        readName(file, names[i]);
        readScore(file, scores[i]);
    }
}

bool HighScoreTable::load(const char* path)
{
    std::string content;
    uint64_t size = 0;
    switch (PlainFile::readHead(path, MAX_FILE_BYTES, content, size)) {
    case PlainFile::CannotOpen:
    case PlainFile::TooLarge:   // readAll's alone, as is ReadError
    case PlainFile::ReadError:
        return false;
    case PlainFile::NotRegular:
        std::fprintf(stderr, "flakline: %s is not a plain file; using the default high scores\n",
                     path);
        return false;
    case PlainFile::Read:
        break;
    }
    // fmemopen refuses an empty buffer, and an empty file leaves every row.
    if (content.empty())
        return true;
    FILE* file = fmemopen(&content[0], content.size(), "r");
    if (!file)
        return false;
    read(file);
    std::fclose(file);
    return true;
}

bool HighScoreTable::qualifies(int score) const
{
    return score > scores[0];
}

void HighScoreTable::insert(int score, const char* name)
{
    for (int i = 1; i < ROWS; ++i) {
        if (scores[i] > score) {
            scores[i - 1] = score;
            copyName(names[i - 1], name);
            return;
        }
        scores[i - 1] = scores[i];
        std::memcpy(names[i - 1], names[i], NAME_SIZE);
    }
    scores[ROWS - 1] = score;
    copyName(names[ROWS - 1], name);
}

bool HighScoreTable::write(const char* path) const
{
    if (!AtomicFile::playerMayReplace(path)) {
        std::fprintf(stderr,
                     "flakline: %s is not a plain file the player may read and write; "
                     "the new high score is kept for this run only\n",
                     path);
        return false;
    }
    std::string text;
    char row[NAME_SIZE + 16];
    for (int i = 0; i < ROWS; ++i) {
        const char* name = names[i][0] != '\0' ? names[i] : BLANK_NAME;
        std::snprintf(row, sizeof row, "%.*s %d\n", NAME_CHARS, name, scores[i]);
        text += row;
    }
    std::string problem;
    if (AtomicFile::replace(path, text, AtomicFile::modeFor(path), problem))
        return true;
    sayNotWritten(path, problem.c_str());
    return false;
}

AtomicFile::SaveResult HighScoreTable::update(const char* path, const char* seed, int score,
                                              const char* name, long long waitMs, bool lastTry)
{
    using Result = AtomicFile::SaveResult;
    const AtomicFile::FolderLock lock(AtomicFile::folderOf(path), waitMs);
    if (lock.refused()) {
        if (!lastTry)
            return Result::LockHeld;
        sayNotWritten(path, AtomicFile::FolderLock::REFUSED);
        return Result::Failed;
    }
    int freshScores[ROWS];
    char freshNames[ROWS][NAME_SIZE];
    HighScoreTable fresh(freshScores, freshNames);
    fresh.setDefaults();
    struct stat info;
    fresh.load(stat(path, &info) == 0 ? path : seed);
    if (fresh.qualifies(score))
        fresh.insert(score, name);
    if (!fresh.write(path))
        return Result::Failed;
    std::memcpy(scores, freshScores, sizeof freshScores);
    std::memcpy(names, freshNames, sizeof freshNames);
    return Result::Done;
}
