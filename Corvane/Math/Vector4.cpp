/*
 * Measures and normalises 4D vectors with w counted like the other components, so normalising a
 * homogeneous point rescales its w too.
 */
#include "Corvane/Math/Vector4.h"

#include <cmath>

namespace Corvane::Math
{

float Vector4::Dot(const Vector4& vOther) const
{
    return x * vOther.x + y * vOther.y + z * vOther.z + w * vOther.w;
}

float Vector4::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector4::LengthSquared() const
{
    return Dot(*this);
}

float Vector4::Normalize()
{
    const float fLength = Length();
    // Components so small that their squares underflow to 0 also fail this test and become the
    // zero vector.
    if (fLength > 0.0f)
    {
        x /= fLength;
        y /= fLength;
        z /= fLength;
        w /= fLength;
    }
    else
    {
        *this = Vector4();
    }
    return fLength;
}

Vector4 Vector4::GetNormalized() const
{
    Vector4 vResult = *this;
    vResult.Normalize();
    return vResult;
}

} // namespace Corvane::Math
