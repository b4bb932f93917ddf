#pragma once
// A linear RGBA colour with float channels (normally 0..1): tints, light and text colours kept in the
// render record. A plain value type; no frame slot. The default is opaque black.

namespace Corvane::Math
{

class Color
{
public:
    constexpr Color() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}
    constexpr Color(float fR, float fG, float fB, float fA = 1.0f) : r(fR), g(fG), b(fB), a(fA) {}

    constexpr Color operator+(const Color& oOther) const
    {
        return Color(r + oOther.r, g + oOther.g, b + oOther.b, a + oOther.a);
    }
    constexpr Color operator-(const Color& oOther) const
    {
        return Color(r - oOther.r, g - oOther.g, b - oOther.b, a - oOther.a);
    }
    constexpr Color operator*(float fScale) const
    {
        return Color(r * fScale, g * fScale, b * fScale, a * fScale);
    }
    constexpr Color operator/(float fScale) const
    {
        return Color(r / fScale, g / fScale, b / fScale, a / fScale);
    }
    constexpr Color& operator+=(const Color& oOther) { return *this = *this + oOther; }
    constexpr Color& operator-=(const Color& oOther) { return *this = *this - oOther; }
    constexpr Color& operator*=(float fScale) { return *this = *this * fScale; }
    constexpr bool operator==(const Color& oOther) const
    {
        return r == oOther.r && g == oOther.g && b == oOther.b && a == oOther.a;
    }
    constexpr bool operator!=(const Color& oOther) const { return !(*this == oOther); }

    // Channel-wise product: a tint applied to a colour.
    Color Multiply(const Color& oOther) const;

    float r;
    float g;
    float b;
    float a;
};

} // namespace Corvane::Math
