#include "Corvane/Math/Vector3.h"

#include <cmath>

namespace Corvane::Math
{

constinit const Vector3 V_VECTOR3_0(0.0f, 0.0f, 0.0f);
constinit const Vector3 V_VECTOR3_1(1.0f, 1.0f, 1.0f);
constinit const Vector3 V_VECTOR3_X(1.0f, 0.0f, 0.0f);
constinit const Vector3 V_VECTOR3_Y(0.0f, 1.0f, 0.0f);
constinit const Vector3 V_VECTOR3_Z(0.0f, 0.0f, 1.0f);

Vector3 Vector3::Multiply(const Vector3& vOther) const
{
    return Vector3(x * vOther.x, y * vOther.y, z * vOther.z);
}

float Vector3::Distance(const Vector3& vOther) const
{
    return (*this - vOther).Length();
}

float Vector3::Length() const
{
    return std::sqrt(LengthSquared());
}

float Vector3::Normalize()
{
    const float fLength = Length();
    if (fLength > 0.0f)
    {
        x /= fLength;
        y /= fLength;
        z /= fLength;
    }
    else
    {
        *this = Vector3();
    }
    return fLength;
}

Vector3 Vector3::GetNormalized() const
{
    Vector3 vResult = *this;
    vResult.Normalize();
    return vResult;
}

} // namespace Corvane::Math
