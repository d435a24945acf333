#include "app/Menu.h"

#include "app/Settings.h"
#include "console/Console.h"
#include "env/SoundBank.h"
#include "screens/OptionControls.h"
#include "screens/PageLayout.h"
#include "screens/TuneChoice.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr int VOLUME_MAX = Settings::VOLUME_MAX;
constexpr int MOUSE_SPEED_MIN = Settings::MOUSE_SPEED_MIN;   // tenths
constexpr int MOUSE_SPEED_MAX = Settings::MOUSE_SPEED_MAX;   // tenths
constexpr int CROSSHAIR_COUNT = Settings::CROSSHAIR_COUNT;
constexpr int TEST_UPDATES = 4;   // bank updates after a test sound

constexpr int SWAP_HALF_W = 40;

// Hit rows (OptionControls::Band).
using Band = OptionControls::Band;
constexpr Band MUSIC_ROW = {308, 328};
constexpr Band VOLUME_ROW = {358, 378};
constexpr Band SWAP_ROW = {408, 433};
constexpr Band MOUSE_ROW = {458, 478};
constexpr Band CROSSHAIR_ROW = {508, 528};
// The button to the second options page, in the free space under the rows.
constexpr Band MORE_ROW = {548, 573};
constexpr int MORE_HALF_W = 60;   // pixels either side of the centre line

// Drawn lines, pixels below y0 = 3 a / 2.
constexpr int HELP_LINES[] = {15, 30, 45, 60, 75, 90, 105};
constexpr const char* HELP_TEXTS[] = {
    "How to play:",
    "Left Mouse : Fires Cannon",
    "Right Mouse : Fires Machine Gun",
    "Keyboard 1 : Deploys Mine Field below Cursor",
    "Keyboard 2 : Deploys Machine Gun below Cursor",
    "Keyboard 3 : Deploys Cannon Below Cursor",
    "Esc : Pauses Game and gives option to Exit",
};
constexpr int MUSIC_TITLE = 135;
constexpr int MUSIC_LINE = 155;
constexpr int VOLUME_TITLE = 185;
constexpr int VOLUME_LINE = 205;
constexpr int SWAP_TITLE = 235;
constexpr int SWAP_TEXT = 255;
constexpr int SWAP_BOX_TOP = 245;
constexpr int SWAP_BOX_BOTTOM = 270;
constexpr int MOUSE_TITLE = 285;
constexpr int MOUSE_LINE = 305;
constexpr int CROSSHAIR_TITLE = 346;
constexpr int CROSSHAIR_LINE = 355;
constexpr int MORE_TEXT = 393;
constexpr int MORE_BOX_TOP = 385;
constexpr int MORE_BOX_BOTTOM = 410;

}   // namespace

// Every test sound is followed by four bank updates: the World tick, which
// normally updates the bank, does not run here, and the updates let the next
// click's request through the sound's minimum gap.
void Menu::tickOptions(const TickInput& input)
{
    if (!clickReleased(input))
        return;
    const PageLayout page(titleBitmap);
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;
    const int cx = page.centreX;
    const int arrow = OptionControls::arrowAt(x, cx);
    SoundBank* bank = world->soundBank;
    Console* console = world->console;

    // A click anywhere in the row, arrows or not, (re)starts the chosen tune.
    if (MUSIC_ROW.holds(y)) {
        if (arrow != 0)
            currentTune = OptionControls::wrapped(currentTune, arrow, TuneChoice::COUNT);
        play_midi(TuneChoice::tune(currentTune, tunes), 1);
    }
    if (VOLUME_ROW.holds(y)) {
        if (arrow < 0 && bank->sfxVolume > 0)
            --bank->sfxVolume;
        if (arrow > 0 && bank->sfxVolume < VOLUME_MAX)
            ++bank->sfxVolume;
        bank->play(SoundBank::GUNS, console->soundPosition);
        for (int i = 0; i < TEST_UPDATES; ++i)
            bank->update();
    }
    // The speaker test sounds from the left edge; afterwards the console's
    // sounds come from the middle of the screen for the rest of the run.
    if (SWAP_ROW.holds(x, y, cx, SWAP_HALF_W)) {
        bank->speakersSwapped = !bank->speakersSwapped;
        console->soundPosition.x = 0.0f;
        bank->play(SoundBank::GUNS, console->soundPosition);
        console->soundPosition.x = static_cast<float>(SCREEN_W / 2);
        for (int i = 0; i < TEST_UPDATES; ++i)
            bank->update();
    }
    if (MOUSE_ROW.holds(y)) {
        if (arrow < 0 && mouseSpeed > MOUSE_SPEED_MIN)
            --mouseSpeed;
        if (arrow > 0 && mouseSpeed < MOUSE_SPEED_MAX)
            ++mouseSpeed;
    }
    // Between the arrows the choice goes back to the first crosshair.
    if (CROSSHAIR_ROW.holds(y))
        crosshairChoice =
            arrow == 0 ? 0 : OptionControls::wrapped(crosshairChoice, arrow, CROSSHAIR_COUNT);
    if (MORE_ROW.holds(x, y, cx, MORE_HALF_W))
        screenState = MoreOptions;
    // Leaving the page is when the player has settled on the options; they
    // are saved after the frame, outside the tick.
    if (page.overButton(x, y, page.backTop)) {
        screenState = MainMenu;
        optionsToKeep = true;
    }
}

void Menu::drawOptions()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page = drawBackPage(optionsOff);

    const int cx = page.centreX;
    const int y0 = (3 * page.rowHeight) / 2;
    const int green = makecol(55, 255, 55);
    for (int i = 0; i < 7; ++i)
        textout_centre_ex(target, font, HELP_TEXTS[i], cx, y0 + HELP_LINES[i], green, 0);

    textout_centre_ex(target, font, "Music", cx, y0 + MUSIC_TITLE, green, 0);
    OptionControls::drawArrows(target, cx, y0 + MUSIC_LINE);
    if (const char* tuneName = TuneChoice::name(currentTune))
        textout_centre_ex(target, font, tuneName, cx, y0 + MUSIC_LINE, makecol(0, 155, 155), 0);

    const SoundBank* bank = world->soundBank;
    textout_centre_ex(target, font, "Sound FX Volume", cx, y0 + VOLUME_TITLE, green, 0);
    OptionControls::drawArrows(target, cx, y0 + VOLUME_LINE);
    OptionControls::drawSlider(target, cx, y0 + VOLUME_LINE);
    OptionControls::drawKnob(target, cx, y0 + VOLUME_LINE, bank->sfxVolume);

    textout_centre_ex(target, font, "Sound from left speaker", cx, y0 + SWAP_TITLE, green, 0);
    textout_centre_ex(target, font, "flip", cx, y0 + SWAP_TEXT, green, 0);
    rect(target, cx - SWAP_HALF_W, y0 + SWAP_BOX_TOP, cx + SWAP_HALF_W, y0 + SWAP_BOX_BOTTOM,
         makecol(0, 125, 125));

    textout_centre_ex(target, font, "Mouse Speed", cx, y0 + MOUSE_TITLE, green, 0);
    OptionControls::drawArrows(target, cx, y0 + MOUSE_LINE);
    OptionControls::drawSlider(target, cx, y0 + MOUSE_LINE);
    OptionControls::drawKnob(target, cx, y0 + MOUSE_LINE, mouseSpeed - MOUSE_SPEED_MIN);

    textout_centre_ex(target, font, "Pick your Crosshair", cx, y0 + CROSSHAIR_TITLE, green, 0);
    OptionControls::drawArrows(target, cx, y0 + CROSSHAIR_LINE);
    OptionControls::drawSlider(target, cx, y0 + CROSSHAIR_LINE);

    textout_centre_ex(target, font, "More options", cx, y0 + MORE_TEXT, green, 0);
    rect(target, cx - MORE_HALF_W, y0 + MORE_BOX_TOP, cx + MORE_HALF_W, y0 + MORE_BOX_BOTTOM,
         makecol(0, 125, 125));
}
