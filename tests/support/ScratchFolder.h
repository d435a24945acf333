// ScratchFolder: a fresh folder under /tmp for one test, removed with
// everything in it (modes restored first, so a test may take its rights away)
// when the test is done.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ScratchFolder {
public:
    // `name` appears in the folder's name, so a leftover says whose it was.
    explicit ScratchFolder(const std::string& name)
    {
        std::string pattern = "/tmp/flakline-" + name + "-XXXXXX";
        folder = mkdtemp(&pattern[0]) ? pattern : std::string();
    }
    ~ScratchFolder()
    {
        if (!folder.empty())
            std::system(("chmod -R u+rwx '" + folder + "'; rm -rf '" + folder + "'").c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return folder + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    found.push_back(name);
            }
            closedir(dir);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string folder;   // empty when it could not be made
};

// A whole file as text; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}
