// DataFiles: the one list of every file the game reads (pictures, tunes and
// sound effects), kept in named groups in the order their loaders use them,
// and a check that each one is there and looks like what its name says. The
// loaders, the data generator and the tests all index these groups, so a file
// cannot be loaded without also being checked. The loaders do not test what
// they load, so the program runs the check before it builds anything and names
// the first file that fails, instead of crashing on a missing picture later.
#pragma once

#include <array>
#include <cstddef>

namespace datafiles {

// Joins lists of names end to end at compile time.
template <std::size_t... N>
constexpr std::array<const char*, (N + ...)> join(const std::array<const char*, N>&... groups)
{
    std::array<const char*, (N + ...)> all{};
    std::size_t at = 0;
    auto append = [&](const auto& group) {
        for (const char* name : group)
            all[at++] = name;
    };
    (append(groups), ...);
    return all;
}

}   // namespace datafiles

class DataFiles {
public:
    // Names are relative to the game folder, with '/' between folder and file.

    // The Menu's pictures: the title, the ten crosshairs, then each button
    // lit and unlit in the order the Menu declares its fields.
    static constexpr std::array TITLE{"Menues/title.bmp"};
    static constexpr std::array CROSSHAIRS{
        "Menues/crosshair0.bmp", "Menues/crosshair1.bmp", "Menues/crosshair2.bmp",
        "Menues/crosshair3.bmp", "Menues/crosshair4.bmp", "Menues/crosshair5.bmp",
        "Menues/crosshair6.bmp", "Menues/crosshair7.bmp", "Menues/crosshair8.bmp",
        "Menues/crosshair9.bmp",
    };
    static constexpr std::array BUTTONS{
        "Menues/MainOn.bmp",     "Menues/MainOff.bmp",   "Menues/StartOn.bmp",
        "Menues/StartOff.bmp",   "Menues/CreditsOn.bmp", "Menues/CreditsOff.bmp",
        "Menues/ScoresOn.bmp",   "Menues/ScoresOff.bmp", "Menues/OptionsOn.bmp",
        "Menues/OptionsOff.bmp", "Menues/ExitOn.bmp",    "Menues/ExitOff.bmp",
        "Menues/BackOn.bmp",     "Menues/BackOff.bmp",
    };
    // By tune number of the Options page.
    static constexpr std::array TUNES{
        "Menues/carmina_25.mid",
        "Menues/itsrainingmen.mid",
        "Menues/mars.mid",
        "Menues/infdance.mid",
    };
    // The control panel: sabot, mine, nest and cannon icons, the score plate,
    // the stock box and the background, in the Console's field order.
    static constexpr std::array PANEL{
        "Menues/conSabb.bmp",  "Menues/conMine.bmp", "Menues/conNest.bmp", "Menues/conCann.bmp",
        "Menues/conScore.bmp", "Menues/conBox.bmp",  "Menues/conBack.bmp",
    };

    // The battlefield's staging slots in slot order. Ork art fills slots 0 up;
    // each plane picture takes two slots (its flipped copy is made, not read);
    // the wreck pieces, the smoke mask and the defences follow.
    static constexpr std::array ORK_ART{
        "Textures/crosshair.bmp", "Textures/orkfall0.bmp",  "Textures/orkfall1.bmp",
        "Textures/orkfall2.bmp",  "Textures/orkfall3.bmp",  "Textures/orkfall4.bmp",
        "Textures/orkfall5.bmp",  "Textures/orkgib0.bmp",   "Textures/orkgib1.bmp",
        "Textures/orkgib2.bmp",   "Textures/orkgib3.bmp",   "Textures/orkgib4.bmp",
        "Textures/orkgib5.bmp",   "Textures/orkgib6.bmp",   "Textures/orkgib7.bmp",
        "Textures/orkgib8.bmp",   "Textures/orkgib9.bmp",   "Textures/orkDrift.bmp",
        "Textures/chute0.bmp",    "Textures/chute1.bmp",    "Textures/chute2.bmp",
        "Textures/chute3.bmp",    "Textures/orkrun0.bmp",   "Textures/orkrun1.bmp",
        "Textures/orkrun2.bmp",   "Textures/orkrun3.bmp",   "Textures/orkrun4.bmp",
        "Textures/orkrun5.bmp",   "Textures/orkrun6.bmp",   "Textures/orkrun7.bmp",
        "Textures/pound0.bmp",    "Textures/pound1.bmp",    "Textures/pound2.bmp",
        "Textures/pound3.bmp",    "Textures/pound4.bmp",    "Textures/pound5.bmp",
        "Textures/bomb.bmp",      "Textures/bombDrift.bmp",
    };
    // By plane kind.
    static constexpr std::array PLANE_ART{
        "Textures/biPlane.bmp",
        "Textures/propPlane.bmp",
        "Textures/jet.bmp",
        "Textures/buss.bmp",
    };
    // The eight wreck pieces, then the smoke mask every puff draws through.
    static constexpr std::array WRECK_ART{
        "Textures/propgib0.bmp", "Textures/propgib1.bmp", "Textures/propgib2.bmp",
        "Textures/propgib3.bmp", "Textures/propgib4.bmp", "Textures/propgib5.bmp",
        "Textures/propgib6.bmp", "Textures/propgib7.bmp", "Textures/smoke.bmp",
    };
    static constexpr std::array DEFENCE_ART{
        "Textures/canBar.bmp",  "Textures/canBase.bmp",  "Textures/canShield.bmp",
        "Textures/gunner0.bmp", "Textures/gunner1.bmp",  "Textures/gunner2.bmp",
        "Textures/gunner3.bmp", "Textures/bunker.bmp",   "Textures/mines0.bmp",
        "Textures/mines1.bmp",  "Textures/mines2.bmp",   "Textures/MgTracer.bmp",
        "Textures/MgShell.bmp", "Textures/CanShell.bmp", "Textures/Sabbot.bmp",
    };
    // Loaded straight into the Terrain: three water frames, three grass
    // tiles, the splash.
    static constexpr std::array TERRAIN_ART{
        "Textures/water0.bmp",   "Textures/water1.bmp",   "Textures/water2.bmp",
        "Textures/tsGrass0.bmp", "Textures/tsGrass1.bmp", "Textures/tsGrass2.bmp",
        "Textures/splash.bmp",
    };
    // Indexed by SoundBank's sound ids; SoundBank checks the count.
    static constexpr std::array SOUNDS{
        "sounds/argh1.wav",     "sounds/argh2.wav",     "sounds/argh3.wav",
        "sounds/cannon.wav",    "sounds/chink1.wav",    "sounds/chink2.wav",
        "sounds/chink3.wav",    "sounds/crash1.wav",    "sounds/crash2.wav",
        "sounds/flack.wav",     "sounds/guns.wav",      "sounds/jet.wav",
        "sounds/prop.wav",      "sounds/splashbg.wav",  "sounds/splashsm.wav",
        "sounds/splat.wav",     "sounds/newMine.wav",   "sounds/GunJam.wav",
        "sounds/newMG.wav",     "sounds/newCannon.wav", "sounds/newSabbot.wav",
        "sounds/nomore.wav",    "sounds/nobuild.wav",   "sounds/loadSabbot.wav",
        "sounds/HighScore.wav", "sounds/canargh.wav",   "sounds/canover.wav",
    };

    // Every group once, front end first, then the battlefield, then sounds:
    // the order the check reports in.
    static constexpr auto NAMES =
        datafiles::join(TITLE, CROSSHAIRS, BUTTONS, TUNES, PANEL, ORK_ART, PLANE_ART, WRECK_ART,
                        DEFENCE_ART, TERRAIN_ART, SOUNDS);
    static constexpr int COUNT = static_cast<int>(NAMES.size());

    // The first listed file below `folder` that is missing, unreadable or
    // damaged, or nullptr when all are fine. `reason`, when given, receives
    // why (FileHeaders::CANNOT_OPEN for a file that does not open).
    static const char* firstMissing(const char* folder, const char** reason = nullptr);
};
