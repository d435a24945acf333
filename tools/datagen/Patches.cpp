/*
 * Translates the freepats index into one that Allegro's DIGMID synth reads, links the sample
 * folders beside it and writes the game's allegro.cfg. The whole source index is read and checked
 * before anything is written. The first failing step sets `error` and ends the run, leaving what
 * was already written in place.
 */
#include "Patches.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace patches {

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered data may not have reached the disk.
    return std::fclose(f) == 0 && ok;
}

// Replaces whatever is at `link` by a symbolic link to `target`.
bool relink(const std::string& target, const std::string& link)
{
    char current[4096];
    // readlink adds no terminator, hence the spare byte. It returns -1 when the path is missing or
    // is not a link.
    ssize_t n = readlink(link.c_str(), current, sizeof current - 1);
    if (n >= 0) {
        current[n] = 0;
        if (target == current)
            return true;
    }
    // The result can be ignored: if something is still in the way, symlink fails and reports it.
    unlink(link.c_str());
    return symlink(target.c_str(), link.c_str()) == 0;
}

}   // namespace

bool write(const std::string& gameDir, std::string& error)
{
    std::ifstream in(FREEPATS_INDEX);
    if (!in) {
        error = std::string("cannot read ") + FREEPATS_INDEX + " (is freepats installed?)";
        return false;
    }
    // Used unless the index has its own `dir` line.
    std::string dir = "/usr/share/midi/freepats";
    std::vector<std::pair<int, std::string>> melodic, drums;
    bool drumSet = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second;
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "dir") {
            words >> dir;
        } else if (first == "drumset") {
            // Section lines only choose which list the following entries join; the number after
            // the keyword is not read.
            drumSet = true;
        } else if (first == "bank") {
            drumSet = false;
        } else if (words >> second) {
            // "N path [options]": the options (amp=, pan=) mean nothing to
            // DIGMID and are dropped.
            char* end = nullptr;
            long n = std::strtol(first.c_str(), &end, 10);
            // The whole word must be a number from 0 to 127, so unknown keywords and words like
            // "12x" are skipped.
            if (*end == 0 && n >= 0 && n < 128)
                (drumSet ? drums : melodic).emplace_back(int(n), second);
        }
    }
    if (melodic.empty()) {
        error = std::string("no patches listed in ") + FREEPATS_INDEX;
        return false;
    }
    std::string folder = gameDir + "/patches";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot make " + folder;
        return false;
    }
    std::string index = "# Allegro DIGMID patch index, made from " + std::string(FREEPATS_INDEX) +
                        "\n# Melodic programs count from 1; drums by key number.\n";
    // Program 0 is written as 1 and 127 as 128, while a drum on key 35 stays 35.
    for (const auto& [program, path] : melodic)
        index += std::to_string(program + 1) + " " + path + "\n";
    index += "129 begin_multipatch\n";
    for (const auto& [key, path] : drums)
        index += std::to_string(key) + " " + path + "\n";
    index += "end_multipatch\n";
    // Patch paths are copied unchanged, so these links let paths that begin with Tone_000 or
    // Drum_000 resolve from the new folder.
    if (!writeFile(folder + "/default.cfg", index) ||
        !relink(dir + "/Tone_000", folder + "/Tone_000") ||
        !relink(dir + "/Drum_000", folder + "/Drum_000")) {
        error = "cannot write the patch index in " + folder;
        return false;
    }
    const std::string config = "# Sound set-up for Flak Line, read by Allegro from the game's\n"
                               "# folder. Samples go to ALSA; music is played by Allegro's own\n"
                               "# synth from the freepats patch set (index beside this file).\n"
                               "[sound]\n"
                               "digi_card = ALSA\n"
                               "midi_card = DIGI\n"
                               "patches = patches/default.cfg\n";
    // Written last, once the index it names exists. An earlier allegro.cfg is overwritten,
    // including edits made by hand.
    if (!writeFile(gameDir + "/allegro.cfg", config)) {
        error = "cannot write " + gameDir + "/allegro.cfg";
        return false;
    }
    return true;
}

}   // namespace patches
