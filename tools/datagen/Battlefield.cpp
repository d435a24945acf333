#include "Battlefield.h"

#include "files/DataFiles.h"

#include "BattlefieldParts.h"

#include <cstdio>

namespace battlefield {

std::vector<std::pair<std::string, Canvas>> all()
{
    std::vector<std::pair<std::string, Canvas>> s;
    // Each group of the game's list is painted in its own order; `add`
    // walks one group, and a group painted short or long is reported.
    size_t at = 0;
    const char* const* group = nullptr;
    size_t groupSize = 0;
    auto begin = [&](const auto& names) {
        group = names.data();
        groupSize = names.size();
        at = 0;
    };
    const Add add = [&](Canvas c) {
        if (at < groupSize)
            s.emplace_back(group[at], std::move(c));
        ++at;
    };
    auto end = [&](const char* name) {
        if (at != groupSize)
            std::fprintf(stderr, "flakline_datagen: %s painted %zu of %zu pictures\n", name, at,
                         groupSize);
        return at == groupSize;
    };
    bool complete = true;

    begin(DataFiles::ORK_ART);
    paintOrks(add);
    complete &= end("ork art");

    begin(DataFiles::PLANE_ART);
    paintPlanes(add);
    complete &= end("plane art");

    begin(DataFiles::WRECK_ART);
    paintWrecks(add);
    complete &= end("wreck art");

    begin(DataFiles::DEFENCE_ART);
    paintDefences(add);
    complete &= end("defence art");

    begin(DataFiles::TERRAIN_ART);
    paintGround(add);
    complete &= end("terrain art");

    if (!complete)
        s.clear();
    return s;
}

}   // namespace battlefield
