// GameFigures: what the player did in one game beyond the score, shown after
// it and kept in the replay's summary: shots fired and how many struck an ork
// or a plane, and the bombs shot down. The rest of the after-game figures
// (time survived, soldiers and planes downed) are the console's own counts.
//
// A shot is a cannon shell or a machine-gun round that left its barrel; a
// shell counts as a hit once, whether the shell itself or one of its
// fragments struck. Explosions borrow shells from the same ring, so a slot
// counts only while it carries the shell the player fired. Like the score
// pop-ups these are the player's feedback: they draw no random numbers and
// the replay checksum leaves them out.
#pragma once

#include <ctime>
#include <string>

class Console;

class GameFigures {
public:
    static constexpr int SHELL_SLOTS = 100;   // the World's shell ring
    static constexpr int TICKS_PER_SECOND = 25;

    int shotsFired;
    int shotsHit;
    int bombsShot;
    bool shellCounts[SHELL_SLOTS];

    GameFigures();

    void reset();
    void shellFired(int slot);
    // The slot now carries an explosion, not the player's shell.
    void shellReused(int slot);
    void shellStruck(int slot);
    void roundFired();
    void roundStruck();
    void bombShotDown();

    // Whole percent of the shots that struck, 0 without a shot.
    int hitPercent() const;

    // One game as a line of the replay's summary, "key=value" words:
    //   score=1234 seconds=95 shots=80 hits=31 soldiers=12 bombs=2
    //   biplanes=1 props=0 jets=2 busses=0 table=yes
    std::string summaryLine(const Console& console, bool enteredTable) const;
    // The value of `key` in a summary line: its first word that starts with
    // "key=", when the rest is yes (1), no (0) or a whole number an int
    // holds. False when it has none.
    static bool valueIn(const std::string& line, const std::string& key, int& value);
    // A time of the summary (ended=, seconds since 1970), which an int may
    // not hold: the same rules, a whole number from 0 up.
    static bool timeIn(const std::string& line, const std::string& key, std::time_t& value);
};
