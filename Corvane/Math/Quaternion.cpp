#include "Corvane/Math/Quaternion.h"

#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Matrix34.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Math
{

namespace
{

// Above this cosine the arc is too short for sin() to divide by safely; a normalised linear blend
// is then indistinguishable from the arc.
constexpr float SLERP_LINEAR_COSINE = 0.9995f;

Quaternion Blend(const Quaternion& qFrom, float fFromWeight, const Quaternion& qTo, float fToWeight)
{
    return Quaternion(qFrom.x * fFromWeight + qTo.x * fToWeight, qFrom.y * fFromWeight + qTo.y * fToWeight,
                      qFrom.z * fFromWeight + qTo.z * fToWeight, qFrom.w * fFromWeight + qTo.w * fToWeight);
}

} // namespace

Quaternion::Quaternion(const Vector3& vAxis, float fAngle) : Quaternion()
{
    const Vector3 vUnitAxis = vAxis.GetNormalized();
    if (vUnitAxis == V_VECTOR3_0)
    {
        return;
    }
    const float fSin = std::sin(fAngle * 0.5f);
    x = vUnitAxis.x * fSin;
    y = vUnitAxis.y * fSin;
    z = vUnitAxis.z * fSin;
    w = std::cos(fAngle * 0.5f);
}

Quaternion Quaternion::FromEulerAngles(float fAngleX, float fAngleY, float fAngleZ)
{
    return Quaternion(V_VECTOR3_Z, fAngleZ) * Quaternion(V_VECTOR3_Y, fAngleY) *
           Quaternion(V_VECTOR3_X, fAngleX);
}

Vector3 Quaternion::ToEulerAngles() const
{
    // Within a quarter of a degree of Y = +-pi/2 the X and Z terms below vanish together: Z is taken as 0
    // and X carries the whole turn about the remaining axis.
    constexpr float s_fNearPole = 0.99999f;
    const float fSinY = std::clamp(2.0f * (w * y - z * x), -1.0f, 1.0f);
    if (std::fabs(fSinY) > s_fNearPole)
    {
        const float fRow01 = 2.0f * (x * y - w * z);
        return Vector3(std::atan2(fSinY > 0.0f ? fRow01 : -fRow01, 1.0f - 2.0f * (x * x + z * z)),
                       std::copysign(PI / 2.0f, fSinY), 0.0f);
    }
    return Vector3(std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y)), std::asin(fSinY),
                   std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)));
}

Quaternion Quaternion::Slerp(const Quaternion& qFrom, const Quaternion& qTo, float fT)
{
    float fCosine = qFrom.Dot(qTo);
    Quaternion qTarget = qTo;
    if (fCosine < 0.0f)
    {
        fCosine = -fCosine;
        qTarget = Quaternion(-qTo.x, -qTo.y, -qTo.z, -qTo.w);
    }
    fCosine = std::min(fCosine, 1.0f);
    if (fCosine > SLERP_LINEAR_COSINE)
    {
        return Blend(qFrom, 1.0f - fT, qTarget, fT).GetNormalized();
    }
    const float fAngle = std::acos(fCosine);
    const float fSin = std::sin(fAngle);
    const float fFromWeight = std::sin((1.0f - fT) * fAngle) / fSin;
    const float fToWeight = std::sin(fT * fAngle) / fSin;
    return Blend(qFrom, fFromWeight, qTarget, fToWeight).GetNormalized();
}

void Quaternion::Conjugate()
{
    x = -x;
    y = -y;
    z = -z;
}

Quaternion Quaternion::GetConjugate() const
{
    Quaternion qResult = *this;
    qResult.Conjugate();
    return qResult;
}

Matrix34 Quaternion::ToMatrix() const
{
    return Matrix34(*this, V_VECTOR3_0);
}

namespace
{

constexpr float PARALLEL_COSINE = 0.999999f;

// The half turn about the hint's part perpendicular to vUnitFrom, or about any perpendicular axis.
Quaternion HalfTurn(const Vector3& vUnitFrom, const Vector3& vHint)
{
    Vector3 vAxis = vHint - vUnitFrom * vUnitFrom.Dot(vHint);
    if (vAxis.Normalize() == 0.0f || std::fabs(vAxis.Dot(vUnitFrom)) > 1e-3f)
    {
        vAxis = vUnitFrom.Cross(std::fabs(vUnitFrom.x) < 0.9f ? V_VECTOR3_X : V_VECTOR3_Y).GetNormalized();
    }
    return Quaternion(vAxis.x, vAxis.y, vAxis.z, 0.0f);
}

} // namespace

Quaternion QuaternionRotationVectors(const Vector3& vFrom, const Vector3& vTo, const Vector3& vHint)
{
    const Vector3 vUnitFrom = vFrom.GetNormalized();
    const Vector3 vUnitTo = vTo.GetNormalized();
    if (vUnitFrom == V_VECTOR3_0 || vUnitTo == V_VECTOR3_0)
    {
        return Quaternion();
    }
    const float fCosine = vUnitFrom.Dot(vUnitTo);
    if (fCosine > PARALLEL_COSINE)
    {
        return Quaternion();
    }
    if (fCosine < -PARALLEL_COSINE)
    {
        return HalfTurn(vUnitFrom, vHint);
    }
    // Half-way form: (from x to, 1 + from . to) normalised is the rotation by the angle between them.
    const Vector3 vCross = vUnitFrom.Cross(vUnitTo);
    return Quaternion(vCross.x, vCross.y, vCross.z, 1.0f + fCosine).GetNormalized();
}

void AngleAxis(const Quaternion& qRotation, Vector3& vAxis, float& fAngle)
{
    // q and -q are the same rotation: the one with w >= 0 has its angle in [0, pi].
    const float fSign = qRotation.w < 0.0f ? -1.0f : 1.0f;
    const Vector3 vPart(qRotation.x * fSign, qRotation.y * fSign, qRotation.z * fSign);
    const float fSin = vPart.Length();
    if (fSin < 1e-7f)
    {
        vAxis = V_VECTOR3_X;
        fAngle = 0.0f;
        return;
    }
    vAxis = vPart / fSin;
    fAngle = 2.0f * std::atan2(fSin, qRotation.w * fSign);
}

} // namespace Corvane::Math
