#include "app/Theatre.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/FrameLoop.h"
#include "app/Menu.h"
#include "console/Console.h"
#include "env/MusicVolume.h"
#include "env/SoundBank.h"
#include "files/Paths.h"
#include "input/WatchControls.h"
#include "replay/KeptReplays.h"
#include "replay/Playback.h"
#include "replay/StateChecksum.h"
#include "screens/HighScoreTable.h"
#include "screens/TuneChoice.h"
#include "world/RandomDraws.h"
#include "world/World.h"

namespace {

constexpr int BAR_HEIGHT = 14;       // pixels, at the bottom of the battlefield
constexpr int BAR_TEXT_DROP = 4;     // pixels from the bar's top to its text
constexpr int BAR_TRACK = 2;         // pixels: the line of the time watched, at the top
constexpr int BACK_WIDTH = 48;       // pixels of the bar's back button, at its right end
constexpr int TEXT_LEFT = 6;         // pixels
constexpr int DEMO_TOP = 24;         // pixels below the top of the battlefield
constexpr int DEMO_SCALE = 4;        // times the font's size for "DEMO"
constexpr int DEMO_LINE_DROP = 12;   // pixels below "DEMO" to "press any key"
constexpr int POINTER_SIZE = 7;      // pixels of the viewer's pointer
constexpr int FONT_HEIGHT = 8;       // pixels, the library's font

int battlefieldWidth()
{
    return SCREEN_W - Console::PANEL_WIDTH;
}

// "m:ss" of a count of ticks.
void clockText(char* out, size_t size, uint32_t ticks)
{
    const uint32_t seconds = ticks / Theatre::TICKS_PER_SECOND;
    std::snprintf(out, size, "%u:%02u", seconds / 60, seconds % 60);
}

}   // namespace

// The stage's draws from its own rand() state, the player's put aside and
// given back whole: libc keeps each state's place in its own array.
class Theatre::StageDraws {
public:
    explicit StageDraws(Theatre& theatre) : theatre(theatre)
    {
        theatre.playerDraws = RandomDraws::count;
        if (theatre.randomReady) {
            theatre.playerRandom = setstate(theatre.randomState);
        } else {
            theatre.playerRandom = initstate(1, theatre.randomState, RANDOM_STATE_BYTES);
            theatre.randomReady = true;
        }
        RandomDraws::count = theatre.stageDraws;
    }
    ~StageDraws()
    {
        theatre.stageDraws = RandomDraws::count;
        setstate(theatre.playerRandom);
        RandomDraws::count = theatre.playerDraws;
    }
    StageDraws(const StageDraws&) = delete;
    StageDraws& operator=(const StageDraws&) = delete;

private:
    Theatre& theatre;
};

Theatre::Theatre(const std::string& replaysFolder, const std::string& demoFile)
    : kind(Watching), replay(), startTick(0), endTick(0), stage(nullptr), playback(), pace(),
      paused(false), ended(false), quietTicks(0), demoTicks(0), demoTurn(0), controlsWere(0),
      pointerX(0), pointerY(0), buttonWas(false), sfxVolume(0), speakersSwapped(false),
      musicVolume(0), tableScores{}, tableNames{}, replaysFolder(replaysFolder), demoFile(demoFile),
      stageTune(0), demoWord(nullptr), randomState{}, randomReady(false), playerRandom(nullptr),
      playerDraws(0), stageDraws(0)
{}

Theatre::~Theatre()
{
    close();
}

void Theatre::close()
{
    freeStage();
    if (demoWord)
        destroy_bitmap(demoWord);
    demoWord = nullptr;
}

bool Theatre::open(const std::string& path, Kind watchKind, const Menu& player,
                   std::string& problem)
{
    ReplayFile file;
    const KeptReplays::Entry entry = KeptReplays::inspect(path, &file);
    if (entry.state != KeptReplays::Ok) {
        problem = entry.reason;
        return false;
    }
    // --replay plays the whole recording, as it always has.
    open(file, watchKind == CommandLine ? 0 : file.watchStart(), watchKind, player);
    return true;
}

void Theatre::open(const ReplayFile& file, uint32_t start, Kind watchKind, const Menu& player)
{
    freeStage();
    kind = watchKind;
    replay = file;
    startTick = std::min(start, replay.tickCount);
    endTick = watchKind == CommandLine ? replay.tickCount
                                       : std::clamp(replay.watchEnd(), startTick, replay.tickCount);
    pace = WatchPace();
    paused = false;
    ended = false;
    quietTicks = 0;
    demoTicks = 0;
    controlsWere = 0;
    buttonWas = false;
    pointerX = static_cast<float>(battlefieldWidth() / 2);
    pointerY = static_cast<float>(SCREEN_H / 2);
    const SoundBank* bank = player.world->soundBank;
    // The demo plays to a room that may not be listening.
    sfxVolume = kind == Demo ? bank->sfxVolume / 2 : bank->sfxVolume;
    speakersSwapped = bank->speakersSwapped;
    musicVolume = bank->musicVolume;
    static_assert(sizeof tableScores == sizeof player.highScores, "the table's scores");
    static_assert(sizeof tableNames == sizeof player.highNames, "the table's names");
    std::memcpy(tableScores, player.highScores, sizeof tableScores);
    std::memcpy(tableNames, player.highNames, sizeof tableNames);
    StageDraws draws(*this);
    build();
    if (kind == Demo && stage->screenState != Menu::Playing) {
        // A file that names no battle begins on the title page: the demo
        // shows its first battle.
        stage->world->soundBank->muted = true;
        while (!atEnd() && stage->screenState != Menu::Playing)
            advance(1);
        stage->world->soundBank->muted = false;
        startTick = now();
    }
}

void Theatre::build()
{
    freeStage();
    // As a fresh process: rand() unseeded, the Menu built, the recorded
    // options set, the draws counted from there.
    initstate(1, randomState, RANDOM_STATE_BYTES);
    stage = new Menu();
    stage->writesFiles = false;
    std::memcpy(stage->highScores, tableScores, sizeof tableScores);
    std::memcpy(stage->highNames, tableNames, sizeof tableNames);
    playback = std::make_unique<Playback>(*stage, replay);
    stageTune = stage->currentTune;
    SoundBank* bank = stage->world->soundBank;
    bank->sfxVolume = sfxVolume;
    bank->speakersSwapped = speakersSwapped;
    bank->musicVolume = musicVolume;
    bank->announcementsMuted = kind == Demo;
    silentlyTo(startTick);
}

void Theatre::freeStage()
{
    if (!stage)
        return;
    playback.reset();
    delete stage;
    stage = nullptr;
}

uint32_t Theatre::now() const
{
    return playback ? playback->ticksPlayed : 0;
}

bool Theatre::atEnd() const
{
    return !playback || playback->finished() || now() >= endTick;
}

uint32_t Theatre::stateChecksum()
{
    if (!stage)
        return 0;
    StageDraws draws(*this);
    return StateChecksum::of(*stage, true);
}

void Theatre::advance(uint32_t ticks)
{
    FrameLoop loop(*stage, *playback, nullptr);
    for (uint32_t i = 0; i < ticks && !atEnd(); i++)
        loop.runTick();
    // The check due after the last tick, as a verification makes it.
    if (atEnd())
        playback->checkState();
}

void Theatre::silentlyTo(uint32_t tick)
{
    SoundBank* bank = stage->world->soundBank;
    bank->muted = true;
    advance(tick > now() ? tick - now() : 0);
    bank->muted = false;
}

void Theatre::skipTo(uint32_t tick)
{
    if (!stage)
        return;
    StageDraws draws(*this);
    tick = std::clamp(tick, startTick, endTick);
    if (tick < now())
        build();
    silentlyTo(tick);
}

void Theatre::tick(const TickInput& input, unsigned controls, Menu& player)
{
    if (!stage)
        return;
    if (!(controls & WatchControls::Given))
        controls |= WatchControls::of(input);
    controls &= ~WatchControls::Given;
    const bool anyInput = !(input == TickInput()) || controls != 0;
    const unsigned pressed = controls & ~controlsWere;
    controlsWere = controls;
    if (kind == Demo) {
        // The input that ends a demo is not acted on: the title page's
        // next tick sees the input of its own tick only.
        const bool gameOn =
            stage->screenState == Menu::Playing || stage->screenState == Menu::Paused;
        if (anyInput || demoTicks >= DEMO_LENGTH || atEnd() || !gameOn) {
            leave(player);
            return;
        }
        demoTicks++;
    } else {
        quietTicks = anyInput ? 0 : quietTicks + 1;
        steer(input, pressed, controls, player);
        if (!stage)
            return;
    }
    if (paused || ended)
        return;
    {
        StageDraws draws(*this);
        advance(static_cast<uint32_t>(pace.ticksDue()));
    }
    if (kind == CommandLine && atEnd())
        leave(player);
}

void Theatre::steer(const TickInput& input, unsigned pressed, unsigned held, Menu& player)
{
    if (pressed & WatchControls::Pause)
        paused = !paused;
    if (pressed & WatchControls::Faster)
        pace.faster();
    if (pressed & WatchControls::Slower)
        pace.slower();
    const uint32_t skip = (held & WatchControls::Longer) ? LONG_SKIP : SHORT_SKIP;
    if (pressed & WatchControls::Ahead)
        skipTo(now() + skip);
    if (pressed & WatchControls::Back)
        skipTo(now() > skip ? now() - skip : 0);
    if (pressed & WatchControls::Home)
        skipTo(startTick);
    // The viewer's pointer moves as the player's crosshair would, and only
    // the bar's back button takes its click.
    pointerX = std::clamp(pointerX + static_cast<float>(player.mouseSpeed * input.mickeysX / 10),
                          0.0f, static_cast<float>(battlefieldWidth() - 1));
    pointerY = std::clamp(pointerY + static_cast<float>(player.mouseSpeed * input.mickeysY / 10),
                          0.0f, static_cast<float>(SCREEN_H - 1));
    const bool released = buttonWas && !input.leftDown();
    buttonWas = input.leftDown();
    const bool overBack =
        pointerY >= SCREEN_H - BAR_HEIGHT && pointerX >= battlefieldWidth() - BACK_WIDTH;
    if ((pressed & WatchControls::Leave) || (released && overBack))
        leave(player);
}

void Theatre::leave(Menu& player)
{
    if (!stage)
        return;
    if (playback->firstMismatch != 0)
        std::fprintf(stderr, "flakline: the watched game drifted from its recording at tick %u\n",
                     playback->firstMismatch);
    // --replay ends the run on its last picture, which stays up for the
    // frame after the quit; the stage goes with the theatre.
    if (kind == CommandLine) {
        player.quitRequested = true;
        ended = true;
        playback->firstMismatch = 0;
        return;
    }
    // A recording that chose a tune on its options page played it: the
    // player's own plays again before the stage's is freed.
    if (stage->currentTune != stageTune)
        play_midi(TuneChoice::tune(player.currentTune, player.tunes), 1);
    MusicVolume::apply(player.world->soundBank->musicVolume);
    freeStage();
    if (kind == Demo)
        demoTurn++;
    player.idleTicks = 0;
}

void Theatre::afterTick(Menu& player)
{
    WatchList& list = player.watchList;
    if (player.screenState != Menu::Scores) {
        if (list.listed)
            list.clear();
    } else if (!list.listed) {
        list.list(player.highScores, HighScoreTable::ROWS, replaysFolder);
    }
    if (list.asked >= 0) {
        // Read again: the file may have gone or changed since the list.
        const std::string path = list.marks[static_cast<size_t>(list.asked)].replay.path;
        list.asked = -1;
        std::string problem;
        if (!open(path, Watching, player, problem))
            list.problem = problem;
    }
    if (player.demoAsked) {
        player.demoAsked = false;
        openDemo(player);
    }
}

// The kept best replays in turn, the best first; the shipped demo when none
// plays here.
void Theatre::openDemo(const Menu& player)
{
    std::vector<std::string> files;
    for (const KeptReplays::Entry& entry : KeptReplays::list(replaysFolder))
        if (entry.state == KeptReplays::Ok && entry.name != Paths::LAST_REPLAY)
            files.push_back(entry.path);
    if (files.empty())
        files.push_back(demoFile);
    std::string problem;
    const std::string& path = files[static_cast<size_t>(demoTurn) % files.size()];
    if (!open(path, Demo, player, problem))
        demoTurn++;
}

BITMAP* Theatre::picture() const
{
    return stage ? stage->world->backBuffer : nullptr;
}

void Theatre::draw()
{
    if (!stage)
        return;
    stage->draw();
    BITMAP* target = stage->world->backBuffer;
    if (kind == Demo)
        drawDemoWords(target);
    else if (!ended && (quietTicks < BAR_SHOWN || paused))
        drawBar(target);
}

void Theatre::drawBar(BITMAP* target)
{
    const int width = battlefieldWidth();
    const int top = SCREEN_H - BAR_HEIGHT;
    rectfill(target, 0, top, width - 1, SCREEN_H - 1, makecol(0, 0, 0));
    const uint32_t length = endTick > startTick ? endTick - startTick : 0;
    const uint32_t watched = now() > startTick ? now() - startTick : 0;
    const int track =
        length > 0 ? static_cast<int>((static_cast<long long>(width) * watched) / length) : width;
    rectfill(target, 0, top, width - 1, top + BAR_TRACK - 1, makecol(60, 60, 60));
    if (track > 0)
        rectfill(target, 0, top, track - 1, top + BAR_TRACK - 1, makecol(255, 255, 0));
    char seen[16];
    char whole[16];
    clockText(seen, sizeof seen, watched);
    clockText(whole, sizeof whole, length);
    textprintf_ex(target, font, TEXT_LEFT, top + BAR_TEXT_DROP, makecol(255, 255, 0), -1,
                  "%s / %s  %s%s", seen, whole, pace.name(), paused ? "  paused" : "");
    const int backLeft = width - BACK_WIDTH;
    rect(target, backLeft, top + BAR_TRACK, width - 1, SCREEN_H - 1, makecol(55, 255, 55));
    textout_centre_ex(target, font, "back", backLeft + BACK_WIDTH / 2, top + BAR_TEXT_DROP,
                      makecol(55, 255, 55), -1);
    const int px = static_cast<int>(pointerX);
    const int py = static_cast<int>(pointerY);
    triangle(target, px, py, px + POINTER_SIZE, py + POINTER_SIZE / 2, px + POINTER_SIZE / 2,
             py + POINTER_SIZE, makecol(255, 255, 255));
}

void Theatre::drawDemoWords(BITMAP* target)
{
    const int centre = battlefieldWidth() / 2;
    const char* word = "DEMO";
    const int w = text_length(font, word);
    if (!demoWord && (demoWord = create_bitmap(w, FONT_HEIGHT))) {
        clear_to_color(demoWord, bitmap_mask_color(demoWord));
        textout_ex(demoWord, font, word, 0, 0, makecol(255, 255, 0), -1);
    }
    if (demoWord)
        stretch_sprite(target, demoWord, centre - w * DEMO_SCALE / 2, DEMO_TOP, w * DEMO_SCALE,
                       FONT_HEIGHT * DEMO_SCALE);
    textout_centre_ex(target, font, "press any key", centre,
                      DEMO_TOP + FONT_HEIGHT * DEMO_SCALE + DEMO_LINE_DROP, makecol(255, 255, 0),
                      -1);
}
