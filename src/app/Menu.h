// Menu: the application object. There is exactly one in a run; it lives until
// the process ends. It owns the World, the front-end pictures, the four tunes,
// the high-score table and the player's options, and it holds the current
// screen. Every tick takes one TickInput, the only input it reads: it moves
// the crosshair, advances the current screen and keeps the keys and left
// button for the next tick's edge detection; every frame it draws the current
// screen and then the crosshair.
//
// The front-end screens are operations of the Menu; their bodies live beside
// each other under src/screens, one file per screen.
#pragma once

#include <allegro.h>
#include <cstdio>
#include <string>

#include "files/AtomicFile.h"
#include "input/Bindings.h"
#include "input/TickInput.h"
#include "screens/LastGame.h"
#include "screens/WatchList.h"

class LetterPicker;
class PageLayout;
class Paths;
class TrialLoad;
class World;

class Menu {
public:
    enum ScreenState {
        Playing = 0,
        MainMenu = 1,
        Paused = 2,
        GameOver = 3,
        Scores = 4,
        Credits = 5,
        Options = 6,
        // The second options page, reached from the Options page: how the
        // game is shown, nothing that plays.
        MoreOptions = 7,
        // The controls' page, reached from the second options page.
        ControlsPage = 8,
    };

    World* world;
    BITMAP* titleBitmap;
    BITMAP* mainOn;
    BITMAP* mainOff;
    BITMAP* startOn;
    BITMAP* startOff;
    BITMAP* creditsOn;
    BITMAP* creditsOff;
    BITMAP* scoresOn;
    BITMAP* scoresOff;
    BITMAP* optionsOn;
    BITMAP* optionsOff;
    BITMAP* exitOn;
    BITMAP* exitOff;
    BITMAP* backOn;
    BITMAP* backOff;
    BITMAP* crosshairs[10];
    int crosshairChoice;
    int screenState;
    bool quitRequested;
    // Entry 0 backspace, 1..26 KEY_A..KEY_Z (entry number = key code), 27
    // Esc, 29 space.
    bool keyWasDown[30];
    char nameBuffer[50];
    int nameLength;
    bool leftButtonWasDown;
    int mouseSpeed;   // tenths of a pixel per mickey
    // The player's controls, which the devices' input goes through before
    // a tick (DeviceInput): a tick reads only what they stand for.
    Bindings bindings;
    // The Controls page: the action whose row waits for a key or pad button
    // (-1 when none), whether the left button is held from the press that
    // bound, and the line the page says.
    int controlsWaiting;
    bool controlsPressBound;
    char controlsLine[64];
    // A pad's short rumble when a defence is destroyed (the pad notices it
    // between ticks, through MenuPadView; play never calls a device).
    bool rumble;
    // The pad's letter picker, drawn under the name on the game-over page
    // while it is shown; null without pads. Only drawn, never ticked here:
    // its letters reach the page as keys.
    const LetterPicker* letterPicker;
    // How the picture is shown (the second options page): fullscreen or a
    // window, and the PictureFit::Mode. The run's services put a change
    // through to the display after the frame and clear displayToApply;
    // while it is clear they keep these equal to what the display does
    // (Alt+Enter and F11 switch it too).
    bool fullscreen;
    int scaleMode;
    bool displayToApply;
    // Ascending: entry 0 is the lowest score.
    int highScores[10];
    char highNames[10][50];
    MIDI* tunes[4];
    int currentTune;
    // False while a recorded game plays back or is verified: the player's
    // high scores and settings on disk are then never touched.
    bool writesFiles;
    // What a tick asks to be kept on disk: a tick never waits for the disk,
    // so the run's services write it between frames and clear the mark.
    bool optionsToKeep;
    bool scoreToKeep;
    // The scores page reached from a game: the row the player's name went
    // into (-1 when none), until the page is left.
    int newRow;
    // The last game played, in this run or one before; the scores page
    // shows it whenever it is opened. A game's end marks it to be kept,
    // and the run's services write it after the frame.
    LastGame lastGame;
    bool lastGameToKeep;
    // One line of figures per game of this run (GameFigures::summaryLine),
    // written into the run's replay when it ends.
    std::string gameSummaries;
    // The title page's demo (the attract setting): the ticks the title page
    // has stood without input, and the ask for a demo once they reach
    // ATTRACT_IDLE_TICKS. Like the watch list, only the theatre (Theatre)
    // acts on it, between ticks; play and the checksums never read them, so
    // a verification, which has no theatre, runs the same ticks.
    static constexpr int ATTRACT_IDLE_TICKS = 750;   // 30 s
    bool attract;
    int idleTicks;
    bool demoAsked;
    // The scores page's marks of the kept replays, and the one asked for.
    WatchList watchList;

    // Every picture, sound and tune from `trial` where it kept them
    // (TrialLoad), else from its file.
    explicit Menu(TrialLoad* trial = nullptr);
    // The run's own Menu is never freed; a watched game's (Theatre) is
    // made again for each skip back, and frees all it loaded.
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void tick(const TickInput& input);
    void draw();

    // The crosshair step of one tick, split from the mouse reading so that a
    // movement can be fed in directly: mickeys scaled by mouseSpeed / 10 in
    // integers, then clamped to 0..SCREEN_W and 0..SCREEN_H (bounds included).
    void moveCrosshair(int mickeysX, int mickeysY);
    // The narrow-screen road: the crosshair takes the pointer's position.
    void placeCrosshair(float x, float y);
    // Front-end buttons act on release: the left button was down in the
    // previous tick and is up in this one.
    bool clickReleased(const TickInput& input) const;

    // Shared by the playing screen's game-over test and the pause screen's
    // end button, so both roads reach the game-over screen in the same state.
    void endGame();
    // Steps of the tick: the playing screen with its pause and game-over
    // tests, and the end-of-tick snapshot the screens' edge detection reads.
    void tickPlaying(const TickInput& input);
    void recordInput(const TickInput& input);

    // Main menu (src/screens/MainMenuScreen.cpp); countIdle times the
    // attract mode's wait.
    void tickMainMenu(const TickInput& input);
    void countIdle(const TickInput& input);
    void drawMainMenu();
    // Options and help (src/screens/OptionsScreen.cpp).
    void tickOptions(const TickInput& input);
    void drawOptions();
    // The second options page (src/screens/MoreOptionsScreen.cpp).
    void tickMoreOptions(const TickInput& input);
    void drawMoreOptions();
    // The controls (src/screens/ControlsScreen.cpp): bindKey and bindPad
    // bind what was pressed to `action`, or say why not.
    void tickControls(const TickInput& input);
    void drawControls();
    void bindKey(int action, int code);
    void bindPad(int action, int button);
    void sayOnControls(const std::string& line);
    // Pause overlay (src/screens/PauseScreen.cpp).
    void tickPause(const TickInput& input);
    void drawPause();
    // Game over and name entry (src/screens/GameOverScreen.cpp).
    void tickGameOver(const TickInput& input);
    void drawGameOver();
    void drawLetterPicker(BITMAP* target, const PageLayout& page, int nameCentreX, int nameTop);
    // The game-over page's rule, for its Continue and for the window's close
    // button alike: a score that qualifies enters the table.
    void keepQualifyingScore();
    // The game-over page asks for the player's name.
    bool namePromptShown();
    // High scores (src/screens/ScoresScreen.cpp). loadHighScores takes the
    // rows of `source` (Paths::highScoreSource), if it exists, over the
    // table in place; whoever builds the Menu calls it once. enterScore puts
    // the game's score into the table in memory and asks for it to be kept;
    // writeHighScores, between frames, enters the row of `score` and `name`
    // into the player's file (HighScoreTable::update, which `waitMs` and
    // `lastTry` are for): Failed, with `problem` set for the caller to say,
    // when there is no folder for it.
    void loadHighScores(const std::string& source);
    void enterScore();
    AtomicFile::SaveResult writeHighScores(const Paths& paths, int score, const char* name,
                                           long long waitMs, bool lastTry, std::string& problem);
    void drawScores();
    // The scores page's rows that have a kept replay are clicked to watch
    // it (WatchList); the back button as on the credits page.
    void tickScores(const TickInput& input);
    // The last game's file (Paths::lastGameFile): read once as the run
    // starts, written between frames; false, with `problem` set, when it
    // could not be written.
    void loadLastGame(const std::string& path);
    bool writeLastGame(const Paths& paths, std::string& problem);
    void tickBackButton(const TickInput& input);
    // The frame of a page under `heading` with its back button, as the
    // scores, credits and options pages share it; the page's measures for
    // the rest of its drawing.
    PageLayout drawBackPage(BITMAP* heading);
    // Credits (src/screens/CreditsScreen.cpp).
    void drawCredits();
};
