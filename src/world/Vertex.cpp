/*
 * Position and normal arithmetic, with angles taken and returned in degrees. The rotations share
 * sinCos and turn the position about the origin, leaving the normal as it was. headingTo looks
 * only at x and y, while the distance, normal and corner angle use z as well.
 */
#include "world/Vertex.h"

#include <cmath>

namespace {

// Single-precision degree-to-radian factor; every rotation goes through it so
// results round the same way wherever a vertex is turned.
constexpr float DEG_TO_RAD = 0.017453292f;

// The sine and cosine are rounded to floats before use, as every stored
// coordinate is a float.
void sinCos(float degrees, float& s, float& c)
{
    const float r = degrees * DEG_TO_RAD;
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
}

}   // namespace

Vertex::Vertex() : x(0.0f), y(0.0f), z(0.0f), nx(0.0f), ny(0.0f), nz(1.0f) {}

void Vertex::copyFrom(const Vertex& other)
{
    *this = other;
}

float Vertex::distanceTo(const Vertex& other) const
{
    const float dx = other.x - x;
    const float dy = other.y - y;
    const float dz = other.z - z;
    const float sum = dx * dx + dy * dy + dz * dz;
    return static_cast<float>(std::sqrt(sum));
}

void Vertex::translate(float dx, float dy, float dz)
{
    x += dx;
    y += dy;
    z += dz;
}

void Vertex::rotateX(float degrees)
{
    float s, c;
    sinCos(degrees, s, c);
    // The old values are kept because the second assignment still needs the y that the first
    // overwrites.
    const float oy = y, oz = z;
    y = c * oy - s * oz;
    z = s * oy + c * oz;
}

void Vertex::rotateY(float degrees)
{
    float s, c;
    sinCos(degrees, s, c);
    const float ox = x, oz = z;
    x = c * ox + s * oz;
    z = c * oz - s * ox;
}

// A turn of 90 takes (1, 0) to about (0, -1): from right to up on a screen whose y grows
// downwards.
void Vertex::rotateZ(float degrees)
{
    float s, c;
    sinCos(degrees, s, c);
    const float ox = x, oy = y;
    x = c * ox + s * oy;
    y = c * oy - s * ox;
}

float Vertex::headingTo(const Vertex& other) const
{
    const float dx = other.x - x;
    const float dy = other.y - y;
    const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (length == 0.0f)
        return 0.0f;
    const float q = dy / length;
    const double a = std::acos(static_cast<double>(q)) * 180.0 / 3.141592654;
    // acos only covers 0 to 180, so points to the left are mirrored: straight left gives q 0, a 90
    // and heading 270.
    double heading = other.x < x ? 360.0 - a : a;
    if (heading < 0.0)
        heading += 360.0;
    // A point barely left of straight down can round q to 1 and give 360, which must become 0.
    if (heading >= 360.0)
        heading -= 360.0;
    return static_cast<float>(heading);
}

int Vertex::normalFrom(const Vertex& a, const Vertex& b)
{
    const float ux = x - a.x, uy = y - a.y, uz = z - a.z;
    const float vx = x - b.x, vy = y - b.y, vz = z - b.z;
    // Cross product of the edges from a and b to this vertex; swapping a and b reverses the
    // normal.
    nx = uy * vz - uz * vy;
    ny = uz * vx - ux * vz;
    nz = ux * vy - uy * vx;
    const float length = static_cast<float>(std::sqrt(nx * nx + ny * ny + nz * nz));
    // The old normal is already overwritten when -1 is returned.
    if (length == 0.0f)
        return -1;
    nx /= length;
    ny /= length;
    nz /= length;
    return 0;
}

void Vertex::flipNormal()
{
    nx = -nx;
    ny = -ny;
    nz = -nz;
}

float Vertex::angleBetween(const Vertex& a, const Vertex& b) const
{
    const float d = distanceTo(a) * distanceTo(b);
    // A corner that coincides with a or b has no angle, and dividing by d would fail.
    if (d == 0.0f)
        return 0.0f;
    const float dot = (a.x - x) * (b.x - x) + (a.y - y) * (b.y - y) + (a.z - z) * (b.z - z);
    return static_cast<float>(std::acos(static_cast<double>(dot / d)) * 180.0 / 3.14159);
}
