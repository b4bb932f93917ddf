/*
 * Measures and normalises 2D vectors, with Dot as the base of both lengths, and defines constants
 * initialised at compile time.
 */
#include "Corvane/Math/Vector2.h"

#include <cmath>

namespace Corvane::Math
{

constinit const Vector2 V_VECTOR2_0(0.0f, 0.0f);
constinit const Vector2 V_VECTOR2_1(1.0f, 1.0f);
constinit const Vector2 V_VECTOR2_2(2.0f, 2.0f);

float Vector2::Dot(const Vector2& vOther) const
{
    return x * vOther.x + y * vOther.y;
}

float Vector2::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector2::LengthSquared() const
{
    return Dot(*this);
}

float Vector2::Normalize()
{
    const float fLength = Length();
    // A zero or NaN length fails this test, so nothing is divided by it; (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    if (fLength > 0.0f)
    {
        x /= fLength;
        y /= fLength;
    }
    else
    {
        *this = Vector2();
    }
    return fLength;
}

Vector2 Vector2::GetNormalized() const
{
    Vector2 vResult = *this;
    vResult.Normalize();
    return vResult;
}

} // namespace Corvane::Math
