// The controls' rows of the settings file as a run reads them: a key or pad
// button named rightly binds, a name the game does not know or a key two
// actions share is refused with one line saying which and what stays, the
// action keeps its start binding, and the file is left as the player wrote
// it. What the Controls page changes is written and read back by the next run.
#include <gtest/gtest.h>

#include <allegro.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameServices.h"
#include "app/Menu.h"
#include "app/Settings.h"
#include "files/Paths.h"
#include "files/UserFolders.h"
#include "input/Bindings.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace {

using P = PadButton;

// One settings file and what a run should make of it. keys and pads list the bindings to lay over
// the start ones; an action left out is expected to keep its start binding, so a refused row is
// normally just absent from them.
struct BindingFileCase {
    const char* name;
    const char* text;
    std::vector<std::pair<int, int>> keys;   // action, key code the run has
    // Action, then both of its button slots. NoButton fills the second slot when the file names a
    // single button, as in pad.sabot = dpup.
    std::vector<std::pair<int, std::pair<P::Id, P::Id>>> pads;
    bool leftHanded;
    bool toggle;
    // Given without the "flakline: settings: " prefix and the line end, which the test adds.
    std::vector<std::string> said;   // the lines on stderr, in order
};

// GoogleTest finds this by argument lookup and uses it to print a parameter, so a failing case
// shows its name instead of a dump of the struct's bytes.
void PrintTo(const BindingFileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Returns the whole file, line ends included, or an empty string if it cannot be opened.
std::string bindingFileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own configuration folder. The TEST_F below shares this fixture but has no
// parameter, so GetParam must not be called there or from the fixture's own members.
class BindingFile : public testing::TestWithParam<BindingFileCase>, public ScratchFolder {
protected:
    // Members are initialised in the order they are declared, not in the order written here.
    // config must stay declared before paths, so that XDG_CONFIG_HOME already points into the
    // scratch folder when Paths::of reads it.
    BindingFile()
        : ScratchFolder("bindings"), root(folder),
          config("XDG_CONFIG_HOME", (root + "/config").c_str()),
          paths(Paths::of(headless::gameDataFolder())), path(root + "/config/flakline/settings")
    {}

    // Stands for starting the game: a new GameServices and a new Menu, so a second call can learn
    // of earlier changes only through the settings file. It replaces run, so a test that calls it
    // again must be done with the earlier services.
    Menu& restoredMenu()
    {
        run = std::make_unique<GameServices>(paths);
        Menu& menu = headless::newMenu();
        run->restoreSettings(menu);
        return menu;
    }

    const std::string root;
    const headless::ScopedEnv config;
    const Paths paths;
    const std::string path;
    std::unique_ptr<GameServices> run;
};

TEST_P(BindingFile, BindsWhatItNamesAndRefusesAloud)
{
    const BindingFileCase& c = GetParam();
    // Opening a file for writing does not create its folders, so they are made first.
    ASSERT_TRUE(UserFolders::create(root + "/config/flakline"));
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the settings are restored.
    std::ofstream(path) << c.text;

    testing::internal::CaptureStderr();
    Menu& menu = restoredMenu();
    const std::string said = testing::internal::GetCapturedStderr();

    // The whole output is compared, so an extra line, a missing one or another order fails, and a
    // case with an empty list demands silence.
    std::string expected;
    for (const std::string& line : c.said)
        expected += "flakline: settings: " + line + "\n";
    EXPECT_EQ(said, expected);

    // Starts from the default bindings and lays the case's differences over them. For "rebound",
    // mine becomes KEY_M and fire KEY_F1 while the other keys keep their start values.
    Bindings wanted;
    for (const auto& key : c.keys)
        wanted.keys[key.first] = key.second;
    for (const auto& pad : c.pads) {
        wanted.pads[pad.first][0] = pad.second.first;
        wanted.pads[pad.first][1] = pad.second.second;
    }
    wanted.leftHanded = c.leftHanded;
    wanted.nestsToggle = c.toggle;
    // Compared one by one, over every action and not just the listed ones, so that a failure names
    // the action and a binding changed by mistake is caught.
    for (int a = 0; a < Action::COUNT; ++a)
        EXPECT_EQ(menu.bindings.keys[a], wanted.keys[a]) << Action::name(Action::Id(a));
    // Pad bindings have their own count of actions, and both slots are checked.
    for (int a = 0; a < Action::PAD_COUNT; ++a)
        for (int s = 0; s < Bindings::PAD_SLOTS; ++s)
            EXPECT_EQ(menu.bindings.pads[a][s], wanted.pads[a][s]) << Action::name(Action::Id(a));
    EXPECT_EQ(menu.bindings.leftHanded, c.leftHanded);
    EXPECT_EQ(menu.bindings.nestsToggle, c.toggle);

    // The refused lines stay for the player to mend: leaving the run
    // without a change writes nothing.
    run->storeSettings(menu);
    EXPECT_EQ(bindingFileText(path), c.text);
}

// Doubles are judged once all rows are read, against start bindings such as mine 1, nest 2 and
// cannon 3. So mine = 2 with nest = 1 is a clean swap, while mine = 2 alone clashes with nest. A
// refusal can cause another: with mine = 2 and nest = 3, nest clashes with cannon and returns to
// 2, which mine now holds, so mine returns to 1. The messages are expected in that order.
INSTANTIATE_TEST_SUITE_P(
    Table, BindingFile,
    testing::Values(
        BindingFileCase{"none", "", {}, {}, false, false, {}},
        BindingFileCase{"rebound",
                        "key.mine = m\nkey.fire = F1\npad.sabot = dpup\npad.fire = x a\n"
                        "pad.mine = back\nbuttons = left-handed\nnests = toggle\n",
                        {{Action::Mine, KEY_M}, {Action::Fire, KEY_F1}},
                        {{Action::Sabot, {P::DpUp, P::NoButton}},
                         {Action::Fire, {P::X, P::A}},
                         {Action::Mine, {P::Back, P::NoButton}}},
                        true,
                        true,
                        {}},
        BindingFileCase{"swappedKeysAreNoDouble",
                        "key.mine = 2\nkey.nest = 1\n",
                        {{Action::Mine, KEY_2}, {Action::Nest, KEY_1}},
                        {},
                        false,
                        false,
                        {}},
        BindingFileCase{"unknownNames",
                        "key.mine = mouse4\npad.nest = z\npad.fire = a, a\nbuttons = both\n",
                        {},
                        {},
                        false,
                        false,
                        {"key.mine = mouse4 refused: no key of that name; key.mine stays 1",
                         "pad.nest = z refused: not one or two pad buttons' names; pad.nest "
                         "stays y",
                         "pad.fire = a, a refused: not one or two pad buttons' names; pad.fire "
                         "stays a, righttrigger"}},
        BindingFileCase{"aLaterGoodLineAnswers",
                        "key.mine = mouse4\nkey.mine = m\n",
                        {{Action::Mine, KEY_M}},
                        {},
                        false,
                        false,
                        {}},
        BindingFileCase{"aKeyAnotherActionStartsWith",
                        "key.mine = 2\n",
                        {},
                        {},
                        false,
                        false,
                        {"key.mine = 2 refused: the key 2 is bound to key.nest too; key.mine "
                         "stays 1"}},
        BindingFileCase{"twoActionsOnOneKeyTheLaterGoesBack",
                        "key.mine = q\nkey.nest = q\n",
                        {{Action::Mine, KEY_Q}},
                        {},
                        false,
                        false,
                        {"key.nest = q refused: the key q is bound to key.mine too; key.nest "
                         "stays 2"}},
        BindingFileCase{"aRefusalThatMeetsAnotherGoesOn",
                        "key.mine = 2\nkey.nest = 3\n",
                        {},
                        {},
                        false,
                        false,
                        {"key.nest = 3 refused: the key 3 is bound to key.cannon too; key.nest "
                         "stays 2",
                         "key.mine = 2 refused: the key 2 is bound to key.nest too; key.mine "
                         "stays 1"}},
        BindingFileCase{"anArrowStillAims",
                        "key.fire = left\n",
                        {},
                        {},
                        false,
                        false,
                        {"key.fire = left refused: the key left is bound to key.aim_left too; "
                         "key.fire stays enter"}},
        BindingFileCase{"aPadButtonAnotherActionHas",
                        "pad.mine = righttrigger\npad.cannon = y, dpdown\n",
                        {},
                        {{Action::Nest, {P::Y, P::NoButton}}},
                        false,
                        false,
                        {"pad.mine = righttrigger refused: the button righttrigger is bound to "
                         "pad.fire too; pad.mine stays x",
                         "pad.cannon = y, dpdown refused: the button y is bound to pad.nest "
                         "too; pad.cannon stays b"}}));

// The Controls page's changes go into the file when the page is left, and
// the next run starts from them.
TEST_F(BindingFile, APageChangeIsWrittenAndReadBack)
{
    // No settings file has been written yet, so this menu holds the start bindings.
    Menu& menu = restoredMenu();
    menu.bindings.keys[Action::Mine] = KEY_M;
    // Changes the first slot only, and the row is expected to name that one button.
    menu.bindings.pads[Action::Pause][0] = P::Back;
    menu.bindings.nestsToggle = true;
    // Asks for the save; afterFrame then does the writing, as it does in the game's loop.
    menu.optionsToKeep = true;
    run->afterFrame(menu);
    const std::string written = bindingFileText(path);
    // The line end at the front of each searched text ties the match to the start of a row, so a
    // row standing behind a comment sign would not count.
    EXPECT_NE(written.find("\nkey.mine = m\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\npad.pause = back\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nnests = toggle\n"), std::string::npos) << written;
    // Nest still has its start key, and only rows that differ from the start bindings belong in
    // the file.
    EXPECT_EQ(written.find("key.nest"), std::string::npos) << "an unchanged row written";

    // Both menus must stay alive here, as the first is compared with the one read back. The
    // comparison takes in the whole Bindings value, so a change lost in writing or reading shows
    // up.
    Menu& next = restoredMenu();
    EXPECT_EQ(next.bindings, menu.bindings);
}

}   // namespace
