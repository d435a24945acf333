#include "app/Menu.h"

#include <cstring>

#include "app/GameFolders.h"
#include "console/Console.h"
#include "env/SoundBank.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int START_MOUSE_SPEED = 5;      // tenths of a mickey per pixel
constexpr int DEFAULT_SCORE_BASE = 100;   // points of the lowest default row
constexpr int DEFAULT_SCORE_STEP = 200;   // points between default rows
constexpr const char* DEFAULT_NAME = "Aldous_Pennick";
constexpr int WIDE_SCREEN_W = 1000;   // pixels; wider modes steer by mickeys
constexpr int CROSSHAIR_HALF = 16;    // pixels, half the crosshair sprite
constexpr int HIGH_SCORE_SOUND = 24;
constexpr int CROSSHAIR_DIGIT = 16;   // index of the digit in the file name

// The button pictures in the order the fields are declared and loaded.
constexpr const char* BUTTON_FILES[] = {
    "Menues/MainOn.bmp",    "Menues/MainOff.bmp",    "Menues/StartOn.bmp",  "Menues/StartOff.bmp",
    "Menues/CreditsOn.bmp", "Menues/CreditsOff.bmp", "Menues/ScoresOn.bmp", "Menues/ScoresOff.bmp",
    "Menues/OptionsOn.bmp", "Menues/OptionsOff.bmp", "Menues/ExitOn.bmp",   "Menues/ExitOff.bmp",
    "Menues/BackOn.bmp",    "Menues/BackOff.bmp",
};

constexpr const char* TUNE_FILES[] = {
    "Menues/carmina_25.mid",
    "Menues/itsrainingmen.mid",
    "Menues/mars.mid",
    "Menues/infdance.mid",
};

}   // namespace

Menu::Menu()
    : world(nullptr), titleBitmap(nullptr), mainOn(nullptr), mainOff(nullptr), startOn(nullptr),
      startOff(nullptr), creditsOn(nullptr), creditsOff(nullptr), scoresOn(nullptr),
      scoresOff(nullptr), optionsOn(nullptr), optionsOff(nullptr), exitOn(nullptr),
      exitOff(nullptr), backOn(nullptr), backOff(nullptr), crosshairs{}, crosshairChoice(0),
      screenState(MainMenu), quitRequested(false), keyWasDown{}, nameBuffer{}, nameLength(0),
      leftButtonWasDown(false), mouseSpeed(START_MOUSE_SPEED), highScores{}, highNames{}, tunes{},
      currentTune(0), readMickeys(get_mouse_mickeys), focusLost(false), writesFiles(true)
{
    world = new World();
    world->loadAssets();

    // The file is opened before the defaults are written and read over them
    // afterwards, so a missing file simply leaves the defaults standing.
    FILE* highFile = std::fopen(GameFolders::highScoreSource().c_str(), "r");
    titleBitmap = load_bitmap("Menues/title.bmp", world->palette);

    screenState = MainMenu;
    quitRequested = false;
    leftButtonWasDown = false;
    mouseSpeed = START_MOUSE_SPEED;
    nameLength = 0;
    std::memset(nameBuffer, 0, sizeof nameBuffer);
    std::memcpy(nameBuffer, "   ", 3);

    for (int i = 0; i < 10; i++) {
        highScores[i] = DEFAULT_SCORE_BASE + DEFAULT_SCORE_STEP * i;
        std::strcpy(highNames[i], DEFAULT_NAME);
    }
    if (highFile) {
        readHighScores(highFile);
        std::fclose(highFile);
    }

    crosshairChoice = 0;
    char crosshairFile[] = "Menues/crosshair0.bmp";
    for (int i = 0; i < 10; i++) {
        crosshairFile[CROSSHAIR_DIGIT] = static_cast<char>('0' + i);
        crosshairs[i] = load_bitmap(crosshairFile, world->palette);
    }

    BITMAP** buttons[] = {&mainOn,     &mainOff,  &startOn,   &startOff,  &creditsOn,
                          &creditsOff, &scoresOn, &scoresOff, &optionsOn, &optionsOff,
                          &exitOn,     &exitOff,  &backOn,    &backOff};
    for (int i = 0; i < 14; i++)
        *buttons[i] = load_bitmap(BUTTON_FILES[i], world->palette);

    for (int i = 0; i < 4; i++)
        tunes[i] = load_midi(TUNE_FILES[i]);
    currentTune = 0;
}

void Menu::tick()
{
    if (SCREEN_W > WIDE_SCREEN_W) {
        int mx = 0;
        int my = 0;
        readMickeys(&mx, &my);
        moveCrosshair(mx, my);
    } else {
        placeCrosshair(mouse_x, mouse_y);
    }

    switch (screenState) {
    case Playing:
        tickPlaying();
        break;
    case MainMenu:
        tickMainMenu();
        break;
    case Paused:
        tickPause();
        break;
    case GameOver:
        tickGameOver();
        break;
    case Scores:
    case Credits:
        tickBackButton();
        break;
    case Options:
        tickOptions();
        break;
    default:
        break;
    }

    // The snapshot comes last, so the screen ticks above still see the
    // previous tick's keys and button: that difference is a new press.
    recordInput();
}

void Menu::tickPlaying()
{
    world->tick();
    if (key[KEY_ESC])
        screenState = Paused;
    // After the escape test, so a game lost in the same tick ends rather
    // than pauses. The counts were refreshed by the World tick just run.
    if (world->console->cannonsDeployed < 1 && world->console->nestsDeployed < 1)
        endGame();
}

void Menu::endGame()
{
    Console* console = world->console;
    if (console->score > highScores[0]) {
        // No World tick follows on the game-over screen, so the bank is
        // updated here to start the sound at once.
        world->soundBank->play(HIGH_SCORE_SOUND, console->soundPosition);
        world->soundBank->update();
    }
    nameLength = 0;
    std::memset(nameBuffer, 0, sizeof nameBuffer);
    std::memcpy(nameBuffer, "__", 2);
    screenState = GameOver;
}

void Menu::recordInput()
{
    for (int i = KEY_A; i <= KEY_Z; i++)
        keyWasDown[i] = key[i] != 0;
    keyWasDown[0] = key[KEY_BACKSPACE] != 0;
    keyWasDown[29] = key[KEY_SPACE] != 0;
    leftButtonWasDown = (mouse_b & 1) != 0;
}

void Menu::moveCrosshair(int mickeysX, int mickeysY)
{
    // Integer product and division first: at speed 5 a single mickey is lost.
    Vertex* crosshair = world->crosshair;
    crosshair->x += (mouseSpeed * mickeysX) / 10;
    crosshair->y += (mouseSpeed * mickeysY) / 10;
    placeCrosshair(crosshair->x, crosshair->y);
}

void Menu::placeCrosshair(float x, float y)
{
    // The far bounds are inclusive: the crosshair may sit one past the last
    // pixel; the playing screen's controls clamp x further.
    Vertex* crosshair = world->crosshair;
    crosshair->x = x < 0 ? 0 : (x > SCREEN_W ? SCREEN_W : x);
    crosshair->y = y < 0 ? 0 : (y > SCREEN_H ? SCREEN_H : y);
}

bool Menu::clickReleased() const
{
    return leftButtonWasDown && !(mouse_b & 1);
}

void Menu::draw()
{
    switch (screenState) {
    case Playing:
        world->draw();
        break;
    case MainMenu:
        drawMainMenu();
        break;
    case Paused:
        world->draw();
        drawPause();
        break;
    case GameOver:
        drawGameOver();
        break;
    case Scores:
        drawScores();
        break;
    case Credits:
        drawCredits();
        break;
    case Options:
        drawOptions();
        break;
    default:
        break;
    }

    const Vertex* crosshair = world->crosshair;
    draw_sprite(world->backBuffer, crosshairs[crosshairChoice],
                static_cast<int>(crosshair->x - CROSSHAIR_HALF),
                static_cast<int>(crosshair->y - CROSSHAIR_HALF));
}
