#include "defences/Cannon.h"

#include "defences/Gunnery.h"
#include "defences/SmokeTrail.h"

namespace {

constexpr int BUFFER_WIDTH = 60;     // pixels
constexpr int BUFFER_HEIGHT = 120;   // pixels
constexpr int UNDEPLOYED_HEALTH = -1;
constexpr int LAST_CRANK_FRAME = 8;
constexpr int CRANK_FRAMES_PER_PICTURE = 3;

// The muzzle sits 35 pixels out along the barrel and 5 to the side away from
// the target, measured from the reference point.
constexpr float MUZZLE_SIDE = 5.0f;      // pixels
constexpr float MUZZLE_REACH = -35.0f;   // pixels
constexpr double HALF_TURN_DEGREES = 180.0;
constexpr double PI_ROUGHLY = 3.14159;

// Layout of the gun, in pixels from the reference point or within the buffer.
constexpr int RECOIL_TRAVEL = 18;   // pixels the barrel slides back at full cooldown
constexpr int FULL_COOLDOWN = 50;   // ticks
constexpr int BARREL_LEFT = 10;
constexpr int SHIELD_LEFT = 1;
constexpr int SHIELD_TOP = 50;
constexpr float BASE_LEFT = 42.0f;
constexpr float BASE_TOP = 10.0f;
constexpr float BUFFER_TOP = 54.0f;   // buffer centre = pivot, 6 below the reference
constexpr float GUNNER_LEFT = 12.0f;
constexpr float GUNNER_TOP = 8.0f;

}   // namespace

Cannon::Cannon()
    : Emplacement(UNDEPLOYED_HEALTH), muzzle(new Vertex()),
      barrelBuffer(create_bitmap(BUFFER_WIDTH, BUFFER_HEIGHT)), barrelBitmap(nullptr),
      shieldBitmap(nullptr), baseBitmap(nullptr), crankFrame(0), cooldown(0), facingLeft(false)
{
    for (int i = 0; i < GUNNER_FRAME_COUNT; ++i) {
        gunnerFrames[i] = nullptr;
    }
}

Cannon::~Cannon()
{
    delete muzzle;
    destroy_bitmap(barrelBuffer);
}

void Cannon::update(const Vertex& target)
{
    const Vertex& p = *position;
    double radians = 0.0;
    const int newAngle = gunnery::barrelAngle(p, target, radians);

    // The gunner cranks one way while the barrel rises and the other while it
    // sinks, wrapping through his nine-step cycle.
    if (newAngle > aimAngle) {
        crankFrame += 1;
        if (crankFrame > LAST_CRANK_FRAME) {
            crankFrame = 0;
        }
    } else if (newAngle < aimAngle) {
        crankFrame -= 1;
        if (crankFrame < 0) {
            crankFrame = LAST_CRANK_FRAME;
        }
    }
    aimAngle = newAngle;

    facingLeft = target.x < p.x;
    if (cooldown > 0) {
        cooldown -= 1;
    }

    // The muzzle follows the arctangent itself, not the clamped drawing
    // angle, so a target below the gun still turns it.
    const float degrees = static_cast<float>(radians * HALF_TURN_DEGREES / PI_ROUGHLY);
    muzzle->z = 0.0f;
    if (facingLeft) {
        muzzle->x = MUZZLE_SIDE;
        muzzle->y = MUZZLE_REACH;
        muzzle->rotateZ(degrees);
    } else {
        muzzle->x = -MUZZLE_SIDE;
        muzzle->y = MUZZLE_REACH;
        muzzle->rotateZ(-degrees);
    }
    muzzle->translate(p.x, p.y, p.z);

    gunnery::tendDamage(smoke, smokeTimer, health, deployed, p);
}

void Cannon::draw(BITMAP* dest)
{
    // The smoke goes first so that it lies under the gun.
    gunnery::drawDamageSmoke(smoke, dest);

    clear_to_color(barrelBuffer, makecol(255, 0, 255));
    draw_sprite(barrelBuffer, barrelBitmap, BARREL_LEFT, cooldown * RECOIL_TRAVEL / FULL_COOLDOWN);
    draw_sprite(barrelBuffer, shieldBitmap, SHIELD_LEFT, SHIELD_TOP);

    const float x = position->x;
    const float y = position->y;
    draw_sprite(dest, baseBitmap, static_cast<int>(x - BASE_LEFT), static_cast<int>(y + BASE_TOP));

    // The buffer turns about its centre, the pivot.
    const int bufferLeft = static_cast<int>(x - barrelBuffer->w / 2);
    const int bufferTop = static_cast<int>(y - BUFFER_TOP);
    BITMAP* gunner = gunnerFrames[crankFrame / CRANK_FRAMES_PER_PICTURE];
    const int gunnerLeft = static_cast<int>(x - GUNNER_LEFT);
    const int gunnerTop = static_cast<int>(y + GUNNER_TOP);
    gunnery::drawGun(dest, barrelBuffer, bufferLeft, bufferTop, aimAngle, facingLeft);
    if (facingLeft) {
        draw_sprite_h_flip(dest, gunner, gunnerLeft, gunnerTop);
    } else {
        draw_sprite(dest, gunner, gunnerLeft, gunnerTop);
    }
}
