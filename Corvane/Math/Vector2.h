#pragma once
// A 2D float vector (screen positions, texture coordinates, stick axes). A plain value type:
// callers own their copies; no frame slot, usable from any thread.

namespace Corvane::Math
{

class Vector2
{
public:
    constexpr Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vector2(float fX, float fY) : x(fX), y(fY) {}

    constexpr Vector2 operator+(const Vector2& vOther) const { return Vector2(x + vOther.x, y + vOther.y); }
    constexpr Vector2 operator-(const Vector2& vOther) const { return Vector2(x - vOther.x, y - vOther.y); }
    constexpr Vector2 operator-() const { return Vector2(-x, -y); }
    constexpr Vector2 operator*(float fScale) const { return Vector2(x * fScale, y * fScale); }
    constexpr Vector2 operator/(float fScale) const { return Vector2(x / fScale, y / fScale); }
    constexpr Vector2& operator+=(const Vector2& vOther) { return *this = *this + vOther; }
    constexpr Vector2& operator-=(const Vector2& vOther) { return *this = *this - vOther; }
    constexpr Vector2& operator*=(float fScale) { return *this = *this * fScale; }
    // Exact comparison: use a distance with a tolerance for computed values.
    constexpr bool operator==(const Vector2& vOther) const { return x == vOther.x && y == vOther.y; }
    constexpr bool operator!=(const Vector2& vOther) const { return !(*this == vOther); }

    float Dot(const Vector2& vOther) const;
    float Length() const;
    float LengthSquared() const;
    // Scales to unit length and returns the length it had; a zero vector stays zero and returns 0.
    float Normalize();
    Vector2 GetNormalized() const;

    float x;
    float y;
};

constexpr Vector2 operator*(float fScale, const Vector2& vVector)
{
    return vVector * fScale;
}

extern const Vector2 V_VECTOR2_0;
extern const Vector2 V_VECTOR2_1;
extern const Vector2 V_VECTOR2_2;

} // namespace Corvane::Math
