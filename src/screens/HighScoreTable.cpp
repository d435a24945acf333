#include "screens/HighScoreTable.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr int DEFAULT_LOWEST = 100;   // points
constexpr int DEFAULT_STEP = 200;     // points between default rows
constexpr int NAME_CHARS = HighScoreTable::NAME_SIZE - 1;
// Stands for a name the file format could not carry: an empty word would let
// the score slide into the name's place on the next read.
constexpr const char* BLANK_NAME = "_";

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
    const std::string temporary = std::string(path) + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file)
        return false;
    bool ok = true;
    for (int i = 0; i < ROWS && ok; ++i) {
        const char* name = names[i][0] != '\0' ? names[i] : BLANK_NAME;
        ok = std::fprintf(file, "%.*s %d\n", NAME_CHARS, name, scores[i]) > 0;
    }
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}
