#include "app/DataFiles.h"

#include <string>

#include "app/FileHeaders.h"

// Front-end art and tunes first, then the battlefield pictures in the order
// they are loaded, then the sound effects by sound id.
const char* const DataFiles::NAMES[COUNT] = {
    "Menues/title.bmp",       "Menues/crosshair0.bmp",  "Menues/crosshair1.bmp",
    "Menues/crosshair2.bmp",  "Menues/crosshair3.bmp",  "Menues/crosshair4.bmp",
    "Menues/crosshair5.bmp",  "Menues/crosshair6.bmp",  "Menues/crosshair7.bmp",
    "Menues/crosshair8.bmp",  "Menues/crosshair9.bmp",  "Menues/MainOn.bmp",
    "Menues/MainOff.bmp",     "Menues/StartOn.bmp",     "Menues/StartOff.bmp",
    "Menues/CreditsOn.bmp",   "Menues/CreditsOff.bmp",  "Menues/ScoresOn.bmp",
    "Menues/ScoresOff.bmp",   "Menues/OptionsOn.bmp",   "Menues/OptionsOff.bmp",
    "Menues/ExitOn.bmp",      "Menues/ExitOff.bmp",     "Menues/BackOn.bmp",
    "Menues/BackOff.bmp",     "Menues/carmina_25.mid",  "Menues/itsrainingmen.mid",
    "Menues/mars.mid",        "Menues/infdance.mid",    "Menues/conSabb.bmp",
    "Menues/conMine.bmp",     "Menues/conNest.bmp",     "Menues/conCann.bmp",
    "Menues/conScore.bmp",    "Menues/conBox.bmp",      "Menues/conBack.bmp",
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
    "Textures/bomb.bmp",      "Textures/bombDrift.bmp", "Textures/biPlane.bmp",
    "Textures/propPlane.bmp", "Textures/jet.bmp",       "Textures/buss.bmp",
    "Textures/propgib0.bmp",  "Textures/propgib1.bmp",  "Textures/propgib2.bmp",
    "Textures/propgib3.bmp",  "Textures/propgib4.bmp",  "Textures/propgib5.bmp",
    "Textures/propgib6.bmp",  "Textures/propgib7.bmp",  "Textures/smoke.bmp",
    "Textures/canBar.bmp",    "Textures/canBase.bmp",   "Textures/canShield.bmp",
    "Textures/gunner0.bmp",   "Textures/gunner1.bmp",   "Textures/gunner2.bmp",
    "Textures/gunner3.bmp",   "Textures/bunker.bmp",    "Textures/mines0.bmp",
    "Textures/mines1.bmp",    "Textures/mines2.bmp",    "Textures/MgTracer.bmp",
    "Textures/MgShell.bmp",   "Textures/CanShell.bmp",  "Textures/Sabbot.bmp",
    "Textures/water0.bmp",    "Textures/water1.bmp",    "Textures/water2.bmp",
    "Textures/tsGrass0.bmp",  "Textures/tsGrass1.bmp",  "Textures/tsGrass2.bmp",
    "Textures/splash.bmp",    "sounds/argh1.wav",       "sounds/argh2.wav",
    "sounds/argh3.wav",       "sounds/cannon.wav",      "sounds/chink1.wav",
    "sounds/chink2.wav",      "sounds/chink3.wav",      "sounds/crash1.wav",
    "sounds/crash2.wav",      "sounds/flack.wav",       "sounds/guns.wav",
    "sounds/jet.wav",         "sounds/prop.wav",        "sounds/splashbg.wav",
    "sounds/splashsm.wav",    "sounds/splat.wav",       "sounds/newMine.wav",
    "sounds/GunJam.wav",      "sounds/newMG.wav",       "sounds/newCannon.wav",
    "sounds/newSabbot.wav",   "sounds/nomore.wav",      "sounds/nobuild.wav",
    "sounds/loadSabbot.wav",  "sounds/HighScore.wav",   "sounds/canargh.wav",
    "sounds/canover.wav",
};

bool DataFiles::readable(const char* path)
{
    return FileHeaders::checkFile(path) == nullptr;
}

const char* DataFiles::firstMissing(const char* folder, const char** reason)
{
    std::string path;
    for (const char* name : NAMES) {
        path.assign(folder);
        path += '/';
        path += name;
        if (const char* fault = FileHeaders::checkFile(path.c_str())) {
            if (reason)
                *reason = fault;
            return name;
        }
    }
    return nullptr;
}
