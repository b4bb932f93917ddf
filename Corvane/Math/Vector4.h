#pragma once
// A 4D float vector (shader parameters, homogeneous points). A plain value type: callers own their
// copies; no frame slot, usable from any thread.

namespace Corvane::Math
{

class Vector4
{
public:
    constexpr Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}

    constexpr Vector4 operator+(const Vector4& vOther) const
    {
        return Vector4(x + vOther.x, y + vOther.y, z + vOther.z, w + vOther.w);
    }
    constexpr Vector4 operator-(const Vector4& vOther) const
    {
        return Vector4(x - vOther.x, y - vOther.y, z - vOther.z, w - vOther.w);
    }
    constexpr Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    constexpr Vector4 operator*(float fScale) const
    {
        return Vector4(x * fScale, y * fScale, z * fScale, w * fScale);
    }
    constexpr Vector4 operator/(float fScale) const
    {
        return Vector4(x / fScale, y / fScale, z / fScale, w / fScale);
    }
    constexpr Vector4& operator+=(const Vector4& vOther) { return *this = *this + vOther; }
    constexpr Vector4& operator-=(const Vector4& vOther) { return *this = *this - vOther; }
    constexpr Vector4& operator*=(float fScale) { return *this = *this * fScale; }
    // Exact comparison: compare with a tolerance for computed values.
    constexpr bool operator==(const Vector4& vOther) const
    {
        return x == vOther.x && y == vOther.y && z == vOther.z && w == vOther.w;
    }
    constexpr bool operator!=(const Vector4& vOther) const { return !(*this == vOther); }

    float Dot(const Vector4& vOther) const;
    float Length() const;
    float LengthSquared() const;
    // Scales to unit length and returns the length it had; a zero vector stays zero and returns 0.
    float Normalize();
    Vector4 GetNormalized() const;

    float x;
    float y;
    float z;
    float w;
};

constexpr Vector4 operator*(float fScale, const Vector4& vVector)
{
    return vVector * fScale;
}

} // namespace Corvane::Math
