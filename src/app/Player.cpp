/*
 * Plays a recorded run back through the Menu's mickey reader, which compares any checksum now due
 * and then puts the tick's stored input on the devices.
 */
#include "app/Player.h"

#include <allegro.h>

#include "app/Menu.h"
#include "app/StateChecksum.h"

namespace {

Player* active = nullptr;

}   // namespace

Player::Player(Menu& menu, const ReplayFile& replay, bool holdDevices)
    : replay(replay), ticksPlayed(0), firstMismatch(0), menu(menu),
      previousReader(menu.readMickeys), run(0), tickInRun(0), nextChecksum(0)
{
    // One poll switches the library to polling, so real keys and buttons cannot overwrite the
    // replayed ones between ticks.
    if (holdDevices) {
        poll_keyboard();
        poll_mouse();
    }
    active = this;
    menu.readMickeys = readMickeys;
}

Player::~Player()
{
    if (active == this) {
        menu.readMickeys = previousReader;
        active = nullptr;
    }
}

void Player::checkDueChecksum()
{
    if (nextChecksum >= replay.checksums.size() ||
        ReplayFile::checksumTick(nextChecksum, replay.tickCount) != ticksPlayed)
        return;
    if (StateChecksum::of(menu) != replay.checksums[nextChecksum] && firstMismatch == 0)
        firstMismatch = ticksPlayed;
    nextChecksum++;
}

void Player::readMickeys(int* mickeysX, int* mickeysY)
{
    Player& self = *active;
    // Comes before the end test, so the state after the last tick is still compared.
    self.checkDueChecksum();
    // A tick past the end runs on no input at all and ends the program.
    TickInput input;
    if (self.finished()) {
        self.menu.quitRequested = true;
    } else {
        input = self.replay.runs[self.run].input;
        self.ticksPlayed++;
        // With a length of 3, the third call moves on to the next run and restarts the count at 0.
        if (++self.tickInRun == self.replay.runs[self.run].length) {
            self.run++;
            self.tickInRun = 0;
        }
    }
    input.applyToDevices();
    self.menu.focusLost = input.focusLost;
    *mickeysX = input.mickeysX;
    *mickeysY = input.mickeysY;
}
