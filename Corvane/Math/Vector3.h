#pragma once
// A 3D float vector: positions, directions, velocities. The world is Z-up and a vehicle faces its
// body's -Y axis. A plain value type: callers own their copies; no frame slot, usable from any thread.

#include <cmath>

namespace Corvane::Math
{

class Vector3
{
public:
    constexpr Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    constexpr Vector3 operator+(const Vector3& vOther) const
    {
        return Vector3(x + vOther.x, y + vOther.y, z + vOther.z);
    }
    constexpr Vector3 operator-(const Vector3& vOther) const
    {
        return Vector3(x - vOther.x, y - vOther.y, z - vOther.z);
    }
    constexpr Vector3 operator-() const { return Vector3(-x, -y, -z); }
    constexpr Vector3 operator*(float fScale) const { return Vector3(x * fScale, y * fScale, z * fScale); }
    constexpr Vector3 operator/(float fScale) const { return Vector3(x / fScale, y / fScale, z / fScale); }
    constexpr Vector3& operator+=(const Vector3& vOther) { return *this = *this + vOther; }
    constexpr Vector3& operator-=(const Vector3& vOther) { return *this = *this - vOther; }
    constexpr Vector3& operator*=(float fScale) { return *this = *this * fScale; }
    // Exact comparison: use Distance with a tolerance for computed values.
    constexpr bool operator==(const Vector3& vOther) const
    {
        return x == vOther.x && y == vOther.y && z == vOther.z;
    }
    constexpr bool operator!=(const Vector3& vOther) const { return !(*this == vOther); }

    // Inline: hot loops (path searches, physics steps) call it many times a frame.
    constexpr float Dot(const Vector3& vOther) const { return x * vOther.x + y * vOther.y + z * vOther.z; }
    // Right-handed: V_VECTOR3_X.Cross(V_VECTOR3_Y) is V_VECTOR3_Z.
    constexpr Vector3 Cross(const Vector3& vOther) const
    {
        return Vector3(y * vOther.z - z * vOther.y, z * vOther.x - x * vOther.z, x * vOther.y - y * vOther.x);
    }
    // Component-wise product, e.g. applying a per-axis scale.
    constexpr Vector3 Multiply(const Vector3& vOther) const
    {
        return Vector3(x * vOther.x, y * vOther.y, z * vOther.z);
    }
    // Inline with Normalize: wheels, paths and forces measure and normalise many vectors a frame.
    float Distance(const Vector3& vOther) const { return (*this - vOther).Length(); }
    float Length() const { return std::sqrt(LengthSquared()); }
    constexpr float LengthSquared() const { return Dot(*this); }
    // Scales to unit length and returns the length it had; a zero vector stays zero and returns 0.
    float Normalize()
    {
        const float fLength = Length();
        *this = fLength > 0.0f ? Vector3(x / fLength, y / fLength, z / fLength) : Vector3();
        return fLength;
    }
    Vector3 GetNormalized() const
    {
        Vector3 vResult = *this;
        vResult.Normalize();
        return vResult;
    }

    float x;
    float y;
    float z;
};

constexpr Vector3 operator*(float fScale, const Vector3& vVector)
{
    return vVector * fScale;
}

extern const Vector3 V_VECTOR3_0;
extern const Vector3 V_VECTOR3_1;
extern const Vector3 V_VECTOR3_X;
extern const Vector3 V_VECTOR3_Y;
extern const Vector3 V_VECTOR3_Z;

} // namespace Corvane::Math
