#include "app/Menu.h"

#include <cstring>
#include <iterator>
#include <type_traits>

#include "console/Console.h"
#include "display/PictureFit.h"
#include "env/SoundBank.h"
#include "files/DataFiles.h"
#include "files/TrialLoad.h"
#include "screens/HighScoreTable.h"
#include "world/GameFigures.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int START_MOUSE_SPEED = 5;   // tenths of a pixel per mickey
constexpr int CROSSHAIR_HALF = 16;     // pixels, half the crosshair sprite

}   // namespace

Menu::Menu(TrialLoad* trial)
    : world(nullptr), titleBitmap(nullptr), mainOn(nullptr), mainOff(nullptr), startOn(nullptr),
      startOff(nullptr), creditsOn(nullptr), creditsOff(nullptr), scoresOn(nullptr),
      scoresOff(nullptr), optionsOn(nullptr), optionsOff(nullptr), exitOn(nullptr),
      exitOff(nullptr), backOn(nullptr), backOff(nullptr), crosshairs{}, crosshairChoice(0),
      screenState(MainMenu), quitRequested(false), keyWasDown{}, nameBuffer{}, nameLength(0),
      leftButtonWasDown(false), mouseSpeed(START_MOUSE_SPEED), bindings(), controlsWaiting(-1),
      controlsPressBound(false), controlsLine{}, rumble(true), letterPicker(nullptr),
      fullscreen(true), scaleMode(PictureFit::Sharp),
      displayToApply(false), highScores{}, highNames{}, tunes{}, currentTune(0), writesFiles(true),
      optionsToKeep(false), scoreToKeep(false), newRow(-1), lastGame(), lastGameToKeep(false),
      gameSummaries(), attract(true), idleTicks(0), demoAsked(false), watchList()
{
    world = new World(trial);
    world->loadAssets(trial);

    titleBitmap = TrialLoad::takeBitmap(trial, DataFiles::TITLE[0], world->palette);

    // The name prompt starts with three blanks for the player to type over.
    std::memcpy(nameBuffer, "   ", 3);

    // The file's rows go over these (loadHighScores), so a missing or short
    // file leaves them standing.
    HighScoreTable(highScores, highNames).setDefaults();

    static_assert(std::extent_v<decltype(crosshairs)> == DataFiles::CROSSHAIRS.size());
    for (size_t i = 0; i < std::size(crosshairs); i++)
        crosshairs[i] = TrialLoad::takeBitmap(trial, DataFiles::CROSSHAIRS[i], world->palette);

    BITMAP** buttons[] = {&mainOn,     &mainOff,  &startOn,   &startOff,  &creditsOn,
                          &creditsOff, &scoresOn, &scoresOff, &optionsOn, &optionsOff,
                          &exitOn,     &exitOff,  &backOn,    &backOff};
    static_assert(std::extent_v<decltype(buttons)> == DataFiles::BUTTONS.size());
    for (size_t i = 0; i < std::size(buttons); i++)
        *buttons[i] = TrialLoad::takeBitmap(trial, DataFiles::BUTTONS[i], world->palette);

    static_assert(std::extent_v<decltype(tunes)> == DataFiles::TUNES.size());
    for (size_t i = 0; i < std::size(tunes); i++)
        tunes[i] = TrialLoad::takeMidi(trial, DataFiles::TUNES[i]);
}

Menu::~Menu()
{
    BITMAP* pictures[] = {titleBitmap, mainOn,     mainOff,  startOn,   startOff,
                          creditsOn,   creditsOff, scoresOn, scoresOff, optionsOn,
                          optionsOff,  exitOn,     exitOff,  backOn,    backOff};
    for (BITMAP* picture : pictures)
        if (picture)
            destroy_bitmap(picture);
    for (BITMAP* picture : crosshairs)
        if (picture)
            destroy_bitmap(picture);
    for (MIDI* tune : tunes)
        if (tune)
            destroy_midi(tune);
    delete world;
}

void Menu::tick(const TickInput& input)
{
    if (SCREEN_W > TickInput::NARROW_SCREEN_W)
        moveCrosshair(input.mickeysX, input.mickeysY);
    else
        placeCrosshair(static_cast<float>(input.pointerX), static_cast<float>(input.pointerY));

    countIdle(input);
    switch (screenState) {
    case Playing:
        tickPlaying(input);
        break;
    case MainMenu:
        tickMainMenu(input);
        break;
    case Paused:
        tickPause(input);
        break;
    case GameOver:
        tickGameOver(input);
        break;
    case Scores:
        tickScores(input);
        break;
    case Credits:
        tickBackButton(input);
        break;
    case Options:
        tickOptions(input);
        break;
    case MoreOptions:
        tickMoreOptions(input);
        break;
    case ControlsPage:
        tickControls(input);
        break;
    default:
        break;
    }

    // The snapshot comes last, so the screen ticks above still see the
    // previous tick's keys and button: that difference is a new press. Only
    // the playing screen acts on a lost focus; elsewhere it is forgotten with
    // the rest of this tick's input, so it cannot pause a battle started later.
    recordInput(input);
}

void Menu::tickPlaying(const TickInput& input)
{
    world->tick(input);
    // A player who switched to another window loses nothing: the battle
    // pauses as if Esc had been pressed.
    if (input.keyDown(KEY_ESC) || input.focusLost) {
        screenState = Paused;
        world->soundBank->endDucking();
    }
    // After the escape test, so a game lost in the same tick ends rather
    // than pauses. The counts were refreshed by the World tick just run.
    if (world->console->cannonsDeployed < 1 && world->console->nestsDeployed < 1)
        endGame();
}

void Menu::endGame()
{
    Console* console = world->console;
    world->soundBank->endDucking();
    const bool entersTable = HighScoreTable(highScores, highNames).qualifies(console->score);
    const std::string summary = world->figures->summaryLine(*console, entersTable);
    gameSummaries += summary + "\n";
    lastGame.ended(summary);
    lastGameToKeep = true;
    if (entersTable) {
        // No World tick follows on the game-over screen, so the bank is
        // updated here to start the sound at once.
        world->soundBank->play(SoundBank::HIGH_SCORE, console->soundPosition);
        world->soundBank->update();
    }
    nameLength = 0;
    std::memset(nameBuffer, 0, sizeof nameBuffer);
    std::memcpy(nameBuffer, "__", 2);
    screenState = GameOver;
}

void Menu::recordInput(const TickInput& input)
{
    for (int i = KEY_A; i <= KEY_Z; i++)
        keyWasDown[i] = input.keyDown(i);
    keyWasDown[0] = input.keyDown(KEY_BACKSPACE);
    keyWasDown[27] = input.keyDown(KEY_ESC);
    keyWasDown[29] = input.keyDown(KEY_SPACE);
    leftButtonWasDown = input.leftDown();
}

void Menu::moveCrosshair(int mickeysX, int mickeysY)
{
    // Integer product and division first: at speed 5 a single mickey is lost.
    // The product is wide, so no motion a replay can carry overflows it.
    Vertex* crosshair = world->crosshair;
    crosshair->x += static_cast<float>((static_cast<long long>(mouseSpeed) * mickeysX) / 10);
    crosshair->y += static_cast<float>((static_cast<long long>(mouseSpeed) * mickeysY) / 10);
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

bool Menu::clickReleased(const TickInput& input) const
{
    return leftButtonWasDown && !input.leftDown();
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
    case MoreOptions:
        drawMoreOptions();
        break;
    case ControlsPage:
        drawControls();
        break;
    default:
        break;
    }

    const Vertex* crosshair = world->crosshair;
    draw_sprite(world->backBuffer, crosshairs[crosshairChoice],
                static_cast<int>(crosshair->x - CROSSHAIR_HALF),
                static_cast<int>(crosshair->y - CROSSHAIR_HALF));
}
