#include "app/Menu.h"

// Placeholder until the options page lands.
void Menu::tickOptions() {}
void Menu::drawOptions() {}
