// PlayRevision: which rules of play a replay was recorded under. The game's
// version says which release made a file; the revision says whether this
// game still plays its input the same way. It is raised by hand, in the same
// commit, with every deliberate change of play (a new rand() call, another
// speed, another rule): every older recording then drifts, and is refused
// up front instead of failing at some checksum.
//
// The number travels in the replay's game version field, after the version
// ("1.0 r1"), so the file layout stays as it was; a file that carries no
// number was recorded before numbers were kept, under revision 1.
#pragma once

#include <string>

class PlayRevision {
public:
    static constexpr int CURRENT = 1;
    static constexpr int UNNUMBERED = 1;

    // The game version field of a new recording.
    static std::string stamp(const char* gameVersion, int revision);
    // The revision a game version field names; UNNUMBERED when it names
    // none, -1 when its number cannot be read.
    static int of(const std::string& gameVersionField);
    // The version part of the field, without the revision.
    static std::string versionOf(const std::string& gameVersionField);
    // Why this game cannot play a recording of that field, in one line
    // ("recorded by revision 2, this game plays revision 1"); empty when it
    // can.
    static std::string refusal(const std::string& gameVersionField);
};
