#include "app/Menu.h"

#include <algorithm>

#include "display/PictureFit.h"
#include "env/MusicVolume.h"
#include "env/SoundBank.h"
#include "screens/OptionControls.h"
#include "screens/PageLayout.h"
#include "world/Captions.h"
#include "world/ScorePopups.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

// Hit rows (OptionControls::Band), as on the Options page.
using Band = OptionControls::Band;
constexpr Band WINDOW_ROW = {188, 208};
constexpr Band SCALE_ROW = {238, 258};
constexpr Band POPUPS_ROW = {288, 308};
constexpr Band CAPTIONS_ROW = {338, 358};
constexpr Band MUSIC_VOLUME_ROW = {388, 408};
// The box to the controls' page, low in the free space as the Options
// page's own box is.
constexpr Band CONTROLS_ROW = {548, 573};
constexpr int CONTROLS_HALF_W = 60;   // pixels either side of the centre line
constexpr Band ATTRACT_ROW = {438, 458};

// Drawn lines, pixels below y0 = 3 a / 2.
constexpr int WINDOW_TITLE = 15;
constexpr int WINDOW_LINE = 35;
constexpr int SCALE_TITLE = 65;
constexpr int SCALE_LINE = 85;
constexpr int POPUPS_TITLE = 115;
constexpr int POPUPS_LINE = 135;
constexpr int CAPTIONS_TITLE = 165;
constexpr int CAPTIONS_LINE = 185;
constexpr int MUSIC_VOLUME_TITLE = 215;
constexpr int MUSIC_VOLUME_LINE = 235;
constexpr int CONTROLS_TEXT = 393;
constexpr int CONTROLS_BOX_TOP = 385;
constexpr int CONTROLS_BOX_BOTTOM = 410;
constexpr int ATTRACT_TITLE = 265;
constexpr int ATTRACT_LINE = 285;

constexpr const char* SCALE_NAMES[] = {"sharp", "whole"};
static_assert(PictureFit::Sharp == 0 && PictureFit::Whole == 1, "the scale's names in order");

// A row of two values: either arrow switches to the other one.
void drawChoice(BITMAP* target, int cx, int y0, int titleLine, const char* title, int valueLine,
                const char* value)
{
    textout_centre_ex(target, font, title, cx, y0 + titleLine, makecol(55, 255, 55), 0);
    OptionControls::drawArrows(target, cx, y0 + valueLine);
    textout_centre_ex(target, font, value, cx, y0 + valueLine, makecol(0, 155, 155), 0);
}

}   // namespace

// Every row here changes how the game is shown, never how it plays. The
// display's rows act after the frame, through the run's services.
void Menu::tickMoreOptions(const TickInput& input)
{
    if (!clickReleased(input))
        return;
    const PageLayout page(titleBitmap);
    const float x = world->crosshair->x;
    const float y = world->crosshair->y;
    const int arrow = OptionControls::arrowAt(x, page.centreX);

    if (WINDOW_ROW.holds(y) && arrow != 0) {
        fullscreen = !fullscreen;
        displayToApply = true;
    }
    if (SCALE_ROW.holds(y) && arrow != 0) {
        scaleMode = OptionControls::wrapped(scaleMode, arrow, 2);
        displayToApply = true;
    }
    if (POPUPS_ROW.holds(y) && arrow != 0)
        world->popups->shown = !world->popups->shown;
    if (CAPTIONS_ROW.holds(y) && arrow != 0)
        world->captions->shown = !world->captions->shown;
    if (ATTRACT_ROW.holds(y) && arrow != 0)
        attract = !attract;
    // Heard at once in the tune that plays, if one does.
    SoundBank* bank = world->soundBank;
    if (MUSIC_VOLUME_ROW.holds(y) && arrow != 0) {
        bank->musicVolume = std::clamp(bank->musicVolume + arrow, 0, MusicVolume::MAX);
        MusicVolume::apply(bank->musicVolume);
    }
    if (CONTROLS_ROW.holds(x, y, page.centreX, CONTROLS_HALF_W)) {
        screenState = ControlsPage;
        controlsWaiting = -1;
        controlsLine[0] = '\0';
    }
    // Back to the Options page, with what was chosen here kept as leaving
    // that page keeps it.
    if (page.overButton(x, y, page.backTop)) {
        screenState = Options;
        optionsToKeep = true;
    }
}

void Menu::drawMoreOptions()
{
    BITMAP* target = world->backBuffer;
    const PageLayout page = drawBackPage(optionsOff);
    const int cx = page.centreX;
    const int y0 = (3 * page.rowHeight) / 2;

    drawChoice(target, cx, y0, WINDOW_TITLE, "Window or Fullscreen", WINDOW_LINE,
               fullscreen ? "fullscreen" : "window");
    drawChoice(target, cx, y0, SCALE_TITLE, "Scaling", SCALE_LINE,
               SCALE_NAMES[scaleMode == PictureFit::Whole ? 1 : 0]);
    drawChoice(target, cx, y0, POPUPS_TITLE, "Score pop-ups", POPUPS_LINE,
               world->popups->shown ? "on" : "off");
    drawChoice(target, cx, y0, CAPTIONS_TITLE, "Captions", CAPTIONS_LINE,
               world->captions->shown ? "on" : "off");
    drawChoice(target, cx, y0, ATTRACT_TITLE, "Demo on the title page", ATTRACT_LINE,
               attract ? "on" : "off");
    textout_centre_ex(target, font, "Music Volume", cx, y0 + MUSIC_VOLUME_TITLE,
                      makecol(55, 255, 55), 0);
    OptionControls::drawArrows(target, cx, y0 + MUSIC_VOLUME_LINE);
    OptionControls::drawSlider(target, cx, y0 + MUSIC_VOLUME_LINE);
    OptionControls::drawKnob(target, cx, y0 + MUSIC_VOLUME_LINE, world->soundBank->musicVolume);
    textout_centre_ex(target, font, "Controls", cx, y0 + CONTROLS_TEXT, makecol(55, 255, 55), 0);
    rect(target, cx - CONTROLS_HALF_W, y0 + CONTROLS_BOX_TOP, cx + CONTROLS_HALF_W,
         y0 + CONTROLS_BOX_BOTTOM, makecol(0, 125, 125));
}
