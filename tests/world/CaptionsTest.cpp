#include <gtest/gtest.h>

#include <allegro.h>
#include <string>

#include "app/Menu.h"
#include "console/Console.h"
#include "env/SoundBank.h"
#include "support/GameData.h"
#include "support/Headless.h"
#include "world/Captions.h"
#include "world/Vertex.h"
#include "world/World.h"

namespace {

struct CaptionCase {
    int id;
    const char* line;   // null: no caption
};

// Every announcement with the words its voice says; sounds that are no
// announcement show nothing.
constexpr CaptionCase CAPTION_CASES[] = {
    {SoundBank::NEW_MINE, "Mine field ready."},
    {SoundBank::NEW_NEST, "Machine gun ready."},
    {SoundBank::NEW_CANNON, "New cannon ready."},
    {SoundBank::NEW_SABOT, "Sabot round ready."},
    {SoundBank::NO_MORE, "None left!"},
    {SoundBank::NO_BUILD, "Can't build there!"},
    {SoundBank::LOAD_SABOT, "Sabot loaded."},
    {SoundBank::HIGH_SCORE, "New high score!"},
    {SoundBank::DEFENCE_DESTROYED, "We lost a gun!"},
    {SoundBank::POUNDING, "Orks at the gun!"},
    {SoundBank::GUNS, nullptr},
    {SoundBank::CANNON, nullptr},
    {SoundBank::GUN_JAM, nullptr},
    {SoundBank::ARGH1, nullptr},
};

// On the stand-in data of a whole Menu, whose sounds load (silent), so the
// bank really starts them.
class CaptionShown : public testing::Test {
protected:
    void SetUp() override { world = headless::newMenu().world; }
    World* world = nullptr;

    // White pixels in the band at the top of the battlefield.
    int whiteAtTop()
    {
        world->draw();
        const int white = makecol(255, 255, 255);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < SCREEN_W - Console::PANEL_WIDTH; ++x)
                n += getpixel(world->backBuffer, x, y) == white ? 1 : 0;
        return n;
    }
    // The sound starts at the bank's update, as a tick would start it.
    void speak(int id)
    {
        world->soundBank->play(id, world->console->soundPosition);
        world->soundBank->update();
        world->captions->update(*world->soundBank);
    }
};

}   // namespace

// Each announcement's voice puts its words at the top of the battlefield for
// two seconds, when captions are on; nothing else does.
TEST_F(CaptionShown, EachAnnouncementForTwoSeconds)
{
    Captions& captions = *world->captions;
    captions.shown = true;
    const int before = whiteAtTop();
    for (const CaptionCase& c : CAPTION_CASES) {
        SCOPED_TRACE(std::to_string(c.id));
        world->reset();
        captions.shown = true;
        EXPECT_EQ(Captions::lineFor(c.id) ? std::string(Captions::lineFor(c.id)) : "",
                  c.line ? std::string(c.line) : "");
        speak(c.id);
        if (!c.line) {
            EXPECT_EQ(captions.line, nullptr);
            EXPECT_EQ(whiteAtTop(), before);
            continue;
        }
        ASSERT_NE(captions.line, nullptr);
        EXPECT_STREQ(captions.line, c.line);
        const int lit = whiteAtTop() - before;
        // The font's glyphs light a dozen pixels each, at least.
        EXPECT_GT(lit, 10 * static_cast<int>(std::string(c.line).size()) / 2);
        for (int t = 1; t < Captions::SHOW_TICKS; ++t)
            captions.update(*world->soundBank);
        EXPECT_NE(captions.line, nullptr) << "gone before two seconds";
        captions.update(*world->soundBank);
        EXPECT_EQ(captions.line, nullptr) << "still there after two seconds";
        EXPECT_EQ(whiteAtTop(), before);
    }
}

// Off (the start value), the announcement is only heard; a new game clears
// a line still on screen.
TEST_F(CaptionShown, OffOrANewGameShowNothing)
{
    Captions& captions = *world->captions;
    EXPECT_FALSE(captions.shown);
    const int before = whiteAtTop();
    speak(SoundBank::NEW_NEST);
    EXPECT_EQ(whiteAtTop(), before);
    captions.shown = true;
    EXPECT_GT(whiteAtTop(), before);
    world->reset();
    EXPECT_EQ(captions.line, nullptr);
    EXPECT_EQ(whiteAtTop(), before);
}
