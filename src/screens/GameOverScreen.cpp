#include "app/Menu.h"

// Placeholder until the game-over page lands.
void Menu::tickGameOver() {}
void Menu::drawGameOver() {}
