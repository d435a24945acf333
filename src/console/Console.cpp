#include "console/Console.h"

Console::Console()
    : ticks(0), soundBank(nullptr), score(0), threat(0), planesDowned{0, 0, 0, 0}, orksKilled(0),
      launchesBeforeBreak(0), lastMineRefill(0), mineRefillInterval(0), lastNestRefill(0),
      nestRefillInterval(0), lastCannonRefill(0), cannonRefillInterval(0), lastSabotRefill(0),
      sabotRefillInterval(0), mineFieldsDeployed(0), nestsDeployed(0), cannonsDeployed(0),
      mineFieldStock(0), nestStock(0), cannonStock(0), mineFieldLimit(0), nestLimit(0),
      cannonLimit(0), sabotRounds(0), conSabb(nullptr), conMine(nullptr), conNest(nullptr),
      conCann(nullptr), conScore(nullptr), conBox(nullptr), conBack(nullptr),
      numberBitmap(nullptr)
{
    soundPosition.x = static_cast<float>(SCREEN_W - 130);
    soundPosition.y = static_cast<float>(SCREEN_H);
    reset();
    numberBitmap = create_bitmap(58, 13);
}

Console::~Console()
{
    if (numberBitmap)
        destroy_bitmap(numberBitmap);
}

void Console::reset() {}
void Console::tick() {}
void Console::planeDowned(int, int) {}
void Console::orkShot(float, int) {}
void Console::orkFell(int) {}
void Console::orkLanded() {}
void Console::orkLost() {}
bool Console::takeMineField() { return false; }
bool Console::takeNest() { return false; }
bool Console::takeCannon() { return false; }
int Console::chooseDropKind() { return 0; }
int Console::choosePlaneKind() { return 0; }
int Console::nextLaunchDelay() { return 300; }
void Console::drawPanel(BITMAP*) {}
