#include "Sounds.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sounds {

namespace {

constexpr float PI = 3.14159265f;

// Loudness targets (short-term RMS, full scale 1) and the peak ceiling that
// keeps every file clear of clipping. The library adds every voice of the
// battle and the tune into one stream without a limiter, so the effects
// leave room for each other (a held machine gun, a salvo and a crash at
// once) and the announcements, which carry news the player needs, stand
// above everything else.
constexpr float LOUD_EFFECT = 0.11f;
constexpr float LOUD_ENGINE = 0.045f;
constexpr float LOUD_VOICE = 0.6f;
constexpr float MAX_PEAK = 0.89f;   // about -1 dB
// The announcements are the loudest files: their peaks are held lower, so
// one that falls on a salvo and a held gun still leaves the mix headroom.
constexpr float MAX_VOICE_PEAK = 0.8f;
// Heard every other tick while the button is held, the gun sits below the
// other effects.
constexpr float LOUD_GUNS = LOUD_EFFECT * 0.8f;
// The machine gun sounds every other tick while the button is held: above
// this its burst is rounded off, so a long burst does not tire the ear.
constexpr float GUNS_TOP = 4500.0f;   // Hz

// Planes ask for their engine every tick and the bank restarts it every 12
// ticks (480 ms); a take a little longer than that with soft ends overlaps
// its next start, so the engine never drops out.
constexpr float ENGINE_SECONDS = 0.56f;

Audio noise(float seconds, Rng& rng)
{
    Audio a(seconds);
    for (float& v : a.s)
        v = rng.signedUnit();
    return a;
}

// Multiplies by a linear attack followed by an exponential decay.
Audio& envelope(Audio& a, float attack, float decay, float delay = 0)
{
    for (size_t i = 0; i < a.size(); ++i) {
        float t = float(i) / SAMPLE_RATE - delay;
        float e = 0;
        if (t >= 0)
            e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        a.s[i] *= e;
    }
    return a;
}

// A sine whose pitch glides exponentially from f0 to f1 over the take.
Audio glide(float seconds, float f0, float f1)
{
    Audio a(seconds);
    float phase = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        float t = float(i) / a.size();
        float f = f0 * std::pow(f1 / f0, t);
        phase += 2 * PI * f / SAMPLE_RATE;
        a.s[i] = std::sin(phase);
    }
    return a;
}

// Struck metal: inharmonic partials, the high ones dying first.
Audio ring(float seconds, float f, float decay, Rng& rng)
{
    static const float ratios[5] = {1.0f, 2.76f, 5.40f, 8.93f, 13.3f};
    Audio a(seconds);
    for (int k = 0; k < 5; ++k) {
        float fk = f * ratios[k] * (1 + 0.01f * rng.signedUnit());
        if (fk > SAMPLE_RATE * 0.45f)
            break;
        float d = decay / (1 + k * 0.8f), g = 1.0f / (1 + k * 0.6f);
        for (size_t i = 0; i < a.size(); ++i) {
            float t = float(i) / SAMPLE_RATE;
            a.s[i] += g * std::sin(2 * PI * fk * t) * std::exp(-t / d);
        }
    }
    Audio tick = noise(0.004f, rng);
    tick.highPass(3000);
    a.mixIn(tick, 0, 0.8f);
    return a;
}

Audio cannon(Rng& rng)
{
    Audio out(1.5f);
    Audio boom = glide(1.2f, 110, 36);
    out.mixIn(envelope(boom, 0.003f, 0.32f), 0, 0.9f);
    Audio blast = noise(1.0f, rng);
    blast.lowPass(900);
    out.mixIn(envelope(blast, 0.002f, 0.18f), 0, 1.4f);
    Audio rumble = noise(1.5f, rng);
    rumble.lowPass(180);
    out.mixIn(envelope(rumble, 0.01f, 0.5f), 0, 2.5f);
    Audio crack = noise(0.05f, rng);
    crack.highPass(2000);
    out.mixIn(envelope(crack, 0.0005f, 0.01f), 0, 0.8f);
    out.saturate(1.8f);
    out.fade(0, 0.2f);
    return out;
}

Audio flak(Rng& rng)
{
    Audio out(1.2f);
    Audio crack = noise(0.3f, rng);
    crack.bandPass(1400, 0.8f);
    out.mixIn(envelope(crack, 0.0005f, 0.05f), 0, 2.0f);
    Audio body = noise(1.2f, rng);
    body.lowPass(500);
    out.mixIn(envelope(body, 0.002f, 0.28f), 0, 2.0f);
    Audio thump = glide(0.5f, 90, 45);
    out.mixIn(envelope(thump, 0.002f, 0.15f), 0, 0.7f);
    // Fragments crackling away.
    for (int k = 0; k < 14; ++k) {
        Audio click = noise(0.01f, rng);
        click.highPass(2500);
        out.mixIn(envelope(click, 0.0005f, 0.003f), 0.08f + rng.unit() * 0.6f,
                  0.25f + 0.2f * rng.unit());
    }
    out.saturate(1.6f);
    out.fade(0, 0.25f);
    return out;
}

Audio guns(Rng& rng)
{
    // Three rounds of a burst, with the bolt's clack after each.
    Audio out(0.34f);
    for (int k = 0; k < 3; ++k) {
        float at = k * 0.075f;
        Audio shot = noise(0.12f, rng);
        shot.lowPass(2200);
        out.mixIn(envelope(shot, 0.0005f, 0.03f), at, 1.6f);
        Audio snap = noise(0.03f, rng);
        snap.highPass(1500);
        snap.lowPass(GUNS_TOP);
        out.mixIn(envelope(snap, 0.0003f, 0.006f), at, 0.5f);
        Audio thump = glide(0.08f, 150, 80);
        out.mixIn(envelope(thump, 0.001f, 0.025f), at, 0.7f);
        Audio clack = ring(0.04f, 2600, 0.01f, rng);
        out.mixIn(clack, at + 0.035f, 0.15f);
    }
    out.saturate(2.0f);
    // After the saturation, whose edges are what makes a burst harsh.
    out.lowPass(GUNS_TOP);
    out.lowPass(GUNS_TOP);
    out.fade(0, 0.05f);
    return out;
}

Audio chink(float f, float decay, Rng& rng)
{
    Audio out = ring(0.45f, f, decay, rng);
    Audio thud = noise(0.06f, rng);
    thud.bandPass(700, 1.0f);
    out.mixIn(envelope(thud, 0.001f, 0.012f), 0, 0.6f);
    out.fade(0, 0.05f);
    return out;
}

Audio crash(int variant, Rng& rng)
{
    Audio out(2.2f);
    Audio blast = noise(2.2f, rng);
    blast.lowPass(variant ? 1400 : 2400);
    out.mixIn(envelope(blast, 0.004f, 0.25f), 0, 1.6f);
    Audio rumble = noise(2.2f, rng);
    rumble.lowPass(220);
    out.mixIn(envelope(rumble, 0.02f, variant ? 0.9f : 0.6f), 0, 3.0f);
    Audio boom = glide(1.2f, 70, 30);
    out.mixIn(envelope(boom, 0.005f, 0.4f), 0, 0.8f);
    if (variant == 1) {
        // A second blast as the fuel goes up.
        Audio second = noise(1.5f, rng);
        second.lowPass(900);
        out.mixIn(envelope(second, 0.01f, 0.3f), 0.42f, 1.2f);
    }
    // Torn metal tumbling about.
    for (int k = 0; k < 9; ++k) {
        Audio clank = ring(0.3f, 500 + rng.unit() * 1400, 0.06f, rng);
        out.mixIn(clank, 0.05f + rng.unit() * 1.3f, 0.18f + 0.12f * rng.unit());
    }
    out.saturate(1.5f);
    out.fade(0, 0.4f);
    return out;
}

Audio splash(float size, Rng& rng)
{
    Audio out(1.3f * size);
    Audio slap = noise(0.2f, rng);
    slap.bandPass(900, 0.9f);
    out.mixIn(envelope(slap, 0.001f, 0.03f), 0, 1.6f);
    Audio body = noise(1.3f * size, rng);
    body.lowPass(size > 0.7f ? 1600 : 2600);
    body.highPass(150);
    out.mixIn(envelope(body, 0.02f, 0.35f * size), 0, 1.6f);
    // Bubbles: short rising blips.
    int bubbles = size > 0.7f ? 14 : 7;
    for (int k = 0; k < bubbles; ++k) {
        float f = 500 + rng.unit() * 900 / size;
        Audio blip = glide(0.05f, f, f * 1.6f);
        out.mixIn(envelope(blip, 0.002f, 0.015f), 0.08f + rng.unit() * 0.8f * size,
                  0.15f + 0.1f * rng.unit());
    }
    out.fade(0, 0.2f);
    return out;
}

Audio splat(Rng& rng)
{
    Audio out(0.4f);
    Audio thump = glide(0.2f, 95, 45);
    out.mixIn(envelope(thump, 0.002f, 0.06f), 0, 1.0f);
    // Wet noise chopped into a few squelches.
    Audio wet = noise(0.4f, rng);
    wet.bandPass(650, 1.4f);
    envelope(wet, 0.003f, 0.1f);
    for (size_t i = 0; i < wet.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        wet.s[i] *= 0.6f + 0.4f * std::sin(2 * PI * 23 * t);
    }
    out.mixIn(wet, 0, 2.5f);
    out.saturate(2.2f);
    out.fade(0, 0.08f);
    return out;
}

Audio gunJam(Rng& rng)
{
    Audio out(0.55f);
    Audio clunk = noise(0.15f, rng);
    clunk.bandPass(260, 1.2f);
    out.mixIn(envelope(clunk, 0.001f, 0.04f), 0, 2.5f);
    out.mixIn(ring(0.12f, 3100, 0.02f, rng), 0.0f, 0.35f);
    // The gunner works the bolt: clack, clack, and a dry click.
    out.mixIn(ring(0.08f, 1900, 0.015f, rng), 0.17f, 0.5f);
    out.mixIn(ring(0.08f, 1700, 0.015f, rng), 0.25f, 0.5f);
    out.mixIn(ring(0.05f, 4200, 0.006f, rng), 0.43f, 0.4f);
    out.fade(0, 0.03f);
    return out;
}

Audio jetEngine(Rng& rng)
{
    Audio out(ENGINE_SECONDS);
    Audio roar = noise(ENGINE_SECONDS, rng);
    roar.bandPass(800, 0.6f);
    out.mixIn(roar, 0, 1.0f);
    Audio low = noise(ENGINE_SECONDS, rng);
    low.lowPass(250);
    out.mixIn(low, 0, 1.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        float whine = std::sin(2 * PI * 1650 * t + 0.3f * std::sin(2 * PI * 5 * t));
        out.s[i] += 0.12f * whine + 0.05f * std::sin(2 * PI * 3310 * t);
    }
    out.fade(0.06f, 0.08f);
    return out;
}

Audio propEngine(Rng& rng)
{
    // Cylinders firing 38 times a second, and the blades' buzz on top.
    Audio out(ENGINE_SECONDS);
    const float fire = 38.0f;   // Hz
    for (float t = 0; t < ENGINE_SECONDS; t += 1.0f / fire) {
        Audio pop = noise(0.03f, rng);
        pop.lowPass(600);
        out.mixIn(envelope(pop, 0.001f, 0.008f), t, 1.0f);
    }
    out.s.resize(size_t(ENGINE_SECONDS * SAMPLE_RATE));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        float saw = 2 * (t * 2 * fire - std::floor(t * 2 * fire)) - 1;
        out.s[i] += 0.35f * saw * (0.7f + 0.3f * std::sin(2 * PI * fire * t));
    }
    out.lowPass(900);
    out.saturate(1.5f);
    out.fade(0.06f, 0.08f);
    return out;
}

// A scream from a source-filter model: a buzzing glottal source whose pitch
// follows `pitch(t)` through three vowel formants that move from `from`
// to `to`.
struct Vowel {
    float f1, f2, f3;
};

Audio scream(float seconds, float (*pitch)(float), Vowel from, Vowel to, float growl, Rng& rng)
{
    Audio source(seconds);
    float phase = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        float f = pitch(t / seconds) * (1 + 0.04f * std::sin(2 * PI * 6.5f * t)) *
                  (1 + 0.015f * rng.signedUnit());
        phase += f / SAMPLE_RATE;
        phase -= std::floor(phase);
        float saw = 2 * phase - 1;
        float breath = 0.25f * rng.signedUnit();
        float rough = 1 + growl * std::sin(2 * PI * 31 * t);
        source.s[i] = (saw + breath) * rough;
    }
    // The formants move, so filter in short blocks and join them.
    Audio out(seconds);
    const size_t block = SAMPLE_RATE / 50;
    for (size_t start = 0; start < source.size(); start += block) {
        float t = float(start) / source.size();
        Vowel v{from.f1 + (to.f1 - from.f1) * t, from.f2 + (to.f2 - from.f2) * t,
                from.f3 + (to.f3 - from.f3) * t};
        // Filter a little before the block too, so each filter has settled.
        size_t lead = std::min(start, block);
        Audio piece;
        piece.s.assign(source.s.begin() + (start - lead),
                       source.s.begin() + std::min(source.size(), start + block));
        Audio shaped(piece.seconds());
        shaped.s.assign(piece.size(), 0.0f);
        piece.resonate(v.f1, 90, shaped, 1.0f);
        piece.resonate(v.f2, 110, shaped, 0.7f);
        piece.resonate(v.f3, 160, shaped, 0.35f);
        for (size_t i = lead; i < shaped.size(); ++i)
            out.s[start - lead + i] = shaped.s[i];
    }
    // Shout envelope: fast onset, a swell, a trailing off.
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / out.size();
        float e = std::min(1.0f, t * 25) * (t < 0.7f ? 1.0f : 1 - (t - 0.7f) / 0.3f);
        out.s[i] *= e;
    }
    out.saturate(2.5f);
    out.highPass(180);
    return out;
}

float pitchFalling(float t)
{
    return 620 - 300 * t * t;
}
float pitchGargle(float t)
{
    return 300 + 60 * std::sin(PI * t) - 90 * t;
}
float pitchYelp(float t)
{
    return t < 0.25f ? 420 + 900 * t : 645 - 380 * (t - 0.25f);
}

// espeak-ng straight from its argument list (no shell, so quotes in the
// text need no escaping), output silenced. Returns what went wrong, or an
// empty string.
std::string runEspeak(const std::string& text, const std::string& file)
{
    const char* argv[] = {"espeak-ng", "-v", "en-gb-x-rp+m3", "-s", "150",        "-p",
                          "38",        "-a", "160",           "-w", file.c_str(), text.c_str(),
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return std::string("cannot run espeak-ng (") + std::strerror(rc) + ")";
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return "espeak-ng did not finish";
    if (WEXITSTATUS(status) != 0)
        return "espeak-ng failed with exit status " + std::to_string(WEXITSTATUS(status));
    return "";
}

// Speaks one line through espeak-ng and colours it like a field radio. The
// announcements carry game information, so a missing or broken synthesiser
// fails the build (`error` set) rather than putting a stand-in in the data.
bool speak(const std::string& text, const std::string& scratchDir, Rng& rng, Audio& out,
           std::string& error)
{
    std::string file = scratchDir + "/voice-take.wav";
    Audio take;
    int rate = SAMPLE_RATE;
    error = runEspeak(text, file);
    if (error.empty() && (!Audio::loadWav(file, take, rate) || take.size() == 0))
        error = "espeak-ng wrote no usable sound";
    std::remove(file.c_str());
    if (!error.empty()) {
        error += " while speaking \"" + text +
                 "\"; the announcements need espeak-ng (Debian package espeak-ng)";
        return false;
    }
    if (rate != SAMPLE_RATE) {
        // Linear resampling is enough for a voice that goes through a radio.
        Audio resampled(take.seconds() * rate / SAMPLE_RATE);
        resampled.s.resize(size_t(double(take.size()) * SAMPLE_RATE / rate));
        for (size_t i = 0; i < resampled.size(); ++i) {
            double p = double(i) * rate / SAMPLE_RATE;
            size_t k = size_t(p);
            float f = float(p - k);
            float a = take.s[std::min(k, take.size() - 1)];
            float b = take.s[std::min(k + 1, take.size() - 1)];
            resampled.s[i] = a + (b - a) * f;
        }
        take = resampled;
    }
    // Field radio: a narrow band, a little overdrive, hiss, and the squelch
    // of the key at both ends.
    take.highPass(380);
    take.highPass(380);
    take.lowPass(2900);
    take.lowPass(2900);
    take.level(0.3f, 0.9f);
    take.saturate(4.5f);
    out = Audio(take.seconds() + 0.2f);
    Audio hiss = noise(out.seconds(), rng);
    hiss.bandPass(2200, 0.7f);
    out.mixIn(hiss, 0, 0.04f);
    Audio key = noise(0.05f, rng);
    key.bandPass(1800, 1.0f);
    out.mixIn(envelope(key, 0.001f, 0.015f), 0, 0.6f);
    out.mixIn(take, 0.06f, 1.0f);
    out.mixIn(envelope(key, 0.001f, 0.015f), out.seconds() - 0.08f, 0.5f);
    out.fade(0.005f, 0.02f);
    return true;
}

}   // namespace

bool all(const std::string& scratchDir, std::vector<std::pair<std::string, Audio>>& effects,
         std::string& error)
{
    effects.clear();
    error.clear();
    // Each effect draws its noise from a stream seeded by its own file name,
    // so reworking one effect leaves every other file byte for byte as it was.
    auto add = [&](const char* name, float loudness, auto make, float maxPeak = MAX_PEAK) {
        Rng rng(Rng::seedFor(name));
        Audio a = make(rng);
        a.level(loudness, maxPeak);
        effects.emplace_back(name, std::move(a));
    };
    // After the first failed announcement the others are not even tried:
    // one message is enough to tell what is missing.
    auto say = [&](const char* name, const char* text) {
        add(
            name, LOUD_VOICE,
            [&](Rng& r) {
                Audio a;
                if (error.empty())
                    speak(text, scratchDir, r, a, error);
                return a;
            },
            MAX_VOICE_PEAK);
    };
    add("argh1.wav", LOUD_EFFECT, [](Rng& r) {
        return scream(1.0f, pitchFalling, {850, 1200, 2800}, {700, 1100, 2600}, 0.1f, r);
    });
    add("argh2.wav", LOUD_EFFECT, [](Rng& r) {
        return scream(0.8f, pitchGargle, {800, 1250, 2700}, {500, 1300, 1700}, 0.45f, r);
    });
    add("argh3.wav", LOUD_EFFECT, [](Rng& r) {
        return scream(1.1f, pitchYelp, {350, 2200, 2900}, {600, 900, 2500}, 0.05f, r);
    });
    add("cannon.wav", LOUD_EFFECT, cannon);
    add("chink1.wav", LOUD_EFFECT, [](Rng& r) { return chink(1850, 0.12f, r); });
    add("chink2.wav", LOUD_EFFECT, [](Rng& r) { return chink(2350, 0.09f, r); });
    add("chink3.wav", LOUD_EFFECT, [](Rng& r) { return chink(1450, 0.16f, r); });
    add("crash1.wav", LOUD_EFFECT, [](Rng& r) { return crash(0, r); });
    add("crash2.wav", LOUD_EFFECT, [](Rng& r) { return crash(1, r); });
    add("flack.wav", LOUD_EFFECT, flak);
    add("guns.wav", LOUD_GUNS, guns);
    add("jet.wav", LOUD_ENGINE, jetEngine);
    add("prop.wav", LOUD_ENGINE, propEngine);
    add("splashbg.wav", LOUD_EFFECT, [](Rng& r) { return splash(1.0f, r); });
    add("splashsm.wav", LOUD_EFFECT * 0.8f, [](Rng& r) { return splash(0.5f, r); });
    add("splat.wav", LOUD_EFFECT, splat);
    say("newMine.wav", "Mine field ready.");
    add("GunJam.wav", LOUD_EFFECT, gunJam);
    say("newMG.wav", "Machine gun ready.");
    say("newCannon.wav", "New cannon ready.");
    say("newSabbot.wav", "Sabot round ready.");
    say("nomore.wav", "None left!");
    say("nobuild.wav", "Can't build there!");
    say("loadSabbot.wav", "Sabot loaded.");
    say("HighScore.wav", "New high score!");
    say("canargh.wav", "We lost a gun!");
    say("canover.wav", "Orks at the gun!");
    if (!error.empty()) {
        effects.clear();
        return false;
    }
    return true;
}

}   // namespace sounds
