#pragma once
// The kit's point and direction: three floats in the forest's frame (z up, the program's own units).

namespace SpeedTree
{

struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    Vec3 operator*(float f) const { return Vec3(x * f, y * f, z * f); }
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
};

} // namespace SpeedTree
