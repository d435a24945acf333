// Vertex: the game's one geometric value type. Six 32-bit floats: a position
// (x, y, z) and a normal (nx, ny, nz). Moving objects reuse z as their ground
// line and nx, ny as their velocity in pixels per tick, so a copied vertex
// carries the velocity of what it was copied from.
#pragma once

class Vertex {
public:
    float x;
    float y;
    float z;
    float nx;
    float ny;
    float nz;

    Vertex();

    void copyFrom(const Vertex& other);
    float distanceTo(const Vertex& other) const;
    void translate(float dx, float dy, float dz);
    void rotateX(float degrees);
    void rotateY(float degrees);
    void rotateZ(float degrees);
    // Screen heading in degrees: 0 straight down, 90 right, 180 up, 270 left.
    float headingTo(const Vertex& other) const;
    // Unit normal of the triangle (this, a, b); -1 when it is degenerate.
    int normalFrom(const Vertex& a, const Vertex& b);
    void flipNormal();
    float angleBetween(const Vertex& a, const Vertex& b) const;
};
