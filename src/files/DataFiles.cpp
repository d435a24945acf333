/*
 * Walks the joined name list in order and stops at the first file FileHeaders rejects, leaving
 * `reason` untouched when every file passes.
 */
#include "files/DataFiles.h"

#include <string>

#include "files/FileHeaders.h"

const char* DataFiles::firstMissing(const char* folder, const char** reason)
{
    std::string path;
    for (const char* name : NAMES) {
        path.assign(folder);
        path += '/';
        path += name;
        if (const char* fault = FileHeaders::checkFile(path.c_str())) {
            if (reason)
                *reason = fault;
            return name;
        }
    }
    return nullptr;
}
