#include "app/Menu.h"

// Placeholder until the pause overlay lands.
void Menu::tickPause() {}
void Menu::drawPause() {}
