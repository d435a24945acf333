// The Controls page end to end, headless, with the player's devices as the
// library reports them (its key[] and mouse_b, written here as a driver
// would) read by the game's own DeviceInput: from the main menu to the
// page, the mine field rebound to M by a click and a press, the settings
// file written on leaving the page, and in the next battle - held with the
// keyboard alone, Enter and right Shift firing - aimed with the
// arrow keys, M placing a mine field where 1 no longer does. The run is
// recorded as any run is, and its replay verifies on a Menu that never had
// those bindings: the tick only ever saw key 1.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "app/FrameLoop.h"
#include "app/GameServices.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "files/Paths.h"
#include "input/DeviceInput.h"
#include "replay/Playback.h"
#include "replay/Recorder.h"
#include "replay/ReplayFile.h"
#include "screens/PageLayout.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

constexpr unsigned CONTROLS_SEED = 1;
constexpr int MICKEYS_A_PIXEL = 2;   // at the start mouse speed

// The devices between ticks: what is held is written into the library's
// globals just before DeviceInput reads them, and cleared after.
class LibraryDevices : public InputSource {
public:
    explicit LibraryDevices(const Menu& menu) : devices(nullptr, &menu) {}

    bool next(TickInput& input) override
    {
        for (int code : keys)
            key[code] = 1;
        mouse_b = mouse;
        devices.next(input);
        for (int code : keys)
            key[code] = 0;
        mouse_b = 0;
        // Headless, the library has no mouse to give mickeys.
        input.mickeysX += mickeysX;
        input.mickeysY += mickeysY;
        mickeysX = 0;
        mickeysY = 0;
        return true;
    }

    DeviceInput devices;
    std::initializer_list<int> keys;
    int mouse = 0;
    int mickeysX = 0;
    int mickeysY = 0;
};

std::string settingsText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ControlsGame : public testing::Test, public ScratchFolder {
protected:
    ControlsGame()
        : ScratchFolder("controls-game"), config("XDG_CONFIG_HOME", (folder + "/config").c_str()),
          data("XDG_DATA_HOME", (folder + "/data").c_str()),
          paths(Paths::of(headless::gameDataFolder()))
    {}

    void tick(std::initializer_list<int> keys = {}, int mouse = 0)
    {
        devices->keys = keys;
        devices->mouse = mouse;
        loop->runTick();
    }
    // Into the top-left corner, out to (x, y), and a click there.
    void clickAt(int x, int y)
    {
        devices->mickeysX = -5000;
        devices->mickeysY = -5000;
        tick();
        devices->mickeysX = x * MICKEYS_A_PIXEL;
        devices->mickeysY = y * MICKEYS_A_PIXEL;
        tick();
        tick({}, 1);
        tick();
    }

    const headless::ScopedEnv config;
    const headless::ScopedEnv data;
    const Paths paths;
    std::unique_ptr<LibraryDevices> devices;
    std::unique_ptr<FrameLoop> loop;
};

TEST_F(ControlsGame, AKeyReboundOnThePagePlacesAMineFieldInTheNextBattle)
{
    std::srand(CONTROLS_SEED);
    Menu& menu = headless::newMenu();
    GameServices services(paths);
    services.restoreSettings(menu);
    Recorder recorder(menu, "test");
    devices = std::make_unique<LibraryDevices>(menu);
    loop = std::make_unique<FrameLoop>(menu, *devices, &recorder, &services);
    const PageLayout page(1024, 768, headless::TITLE_WIDTH);

    clickAt(1000, 308);   // Options
    ASSERT_EQ(menu.screenState, Menu::Options);
    clickAt(page.centreX, 560);   // More options
    ASSERT_EQ(menu.screenState, Menu::MoreOptions);
    clickAt(page.centreX, 560);   // Controls
    ASSERT_EQ(menu.screenState, Menu::ControlsPage);
    clickAt(page.titleWidth + 60, 158 + 2 * 22 + 3);   // the mine field's row
    ASSERT_EQ(menu.controlsWaiting, Action::Mine);
    tick({KEY_M});
    tick({KEY_M});
    tick();
    EXPECT_EQ(menu.bindings.keys[Action::Mine], KEY_M);
    EXPECT_STREQ(menu.controlsLine, "Mine field: key m");

    // Leaving the page asks for the options to be kept; the file is
    // written after the frame.
    clickAt(page.titleWidth + 10, page.backTop + 10);
    ASSERT_EQ(menu.screenState, Menu::MoreOptions);
    services.afterFrame(menu);
    const std::string settings = settingsText(paths.settingsFile());
    EXPECT_NE(settings.find("\nkey.mine = m\n"), std::string::npos) << settings;
    clickAt(page.titleWidth + 10, page.backTop + 10);
    clickAt(page.titleWidth + 10, page.backTop + 10);
    ASSERT_EQ(menu.screenState, Menu::MainMenu);

    clickAt(900, 180);   // Start
    ASSERT_EQ(menu.screenState, Menu::Playing);
    // The arrows aim, 17 pixels a tick: to the grass at (254, 690).
    for (int i = 0; i < 30; ++i)
        tick({KEY_LEFT, KEY_DOWN});
    for (int i = 0; i < 8; ++i)
        tick({KEY_LEFT});
    EXPECT_EQ(menu.world->crosshair->x, 254);
    EXPECT_EQ(menu.world->crosshair->y, 690);

    // The orks would win before the first mine field arrives: the
    // keyboard alone holds them off, Enter firing the cannon and right
    // Shift the nests while the arrows sweep the crosshair over the sky.
    Console& console = *menu.world->console;
    for (int i = 0; i < 3000 && console.mineFieldStock == 0; ++i) {
        const int leg = (i / 20) % 4;
        if (leg == 0)
            tick({KEY_UP, KEY_ENTER, KEY_RSHIFT});
        else if (leg == 1)
            tick({KEY_RIGHT, KEY_ENTER});
        else if (leg == 2)
            tick({KEY_DOWN, KEY_RSHIFT});
        else
            tick({KEY_LEFT, KEY_ENTER});
    }
    ASSERT_EQ(menu.screenState, Menu::Playing);
    ASSERT_GT(console.mineFieldStock, 0);
    EXPECT_GT(console.score, 0);
    devices->mickeysX = -5000;
    devices->mickeysY = -5000;
    tick();
    devices->mickeysX = 254 * MICKEYS_A_PIXEL;
    devices->mickeysY = 690 * MICKEYS_A_PIXEL;
    tick();
    tick({KEY_1});
    tick();
    EXPECT_EQ(console.mineFieldsDeployed, 0) << "the old key placed a mine field";
    tick({KEY_M});
    tick();
    EXPECT_EQ(console.mineFieldsDeployed, 1);
    const int score = console.score;

    const std::string path = file("run.flr");
    std::string problem;
    ASSERT_TRUE(recorder.finish(path, problem)) << problem;
    ReplayFile replay;
    ASSERT_TRUE(ReplayFile::load(path, replay, problem)) << problem;
    std::srand(CONTROLS_SEED);
    Menu& again = headless::newMenu();
    ASSERT_EQ(again.bindings.keys[Action::Mine], KEY_1);
    Playback playback(again, replay);
    FrameLoop(again, playback, nullptr).runUnpaced();
    EXPECT_EQ(playback.firstMismatch, 0u);
    EXPECT_EQ(playback.ticksPlayed, replay.tickCount);
    EXPECT_EQ(again.world->console->mineFieldsDeployed, 1);
    EXPECT_EQ(again.world->console->score, score);
}

}   // namespace
