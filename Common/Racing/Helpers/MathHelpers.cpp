/*
 * Stateless math in which the larger functions build on the smaller ones: remapping clamps through
 * ClampFloat, the look-at frame takes its axes from Vector3Cross, and both ranged random functions
 * scale one draw of RandomUnitFloat. Each random call therefore advances the engine's shared
 * generator by one number.
 */
#include "Common/Racing/Helpers/MathHelpers.h"

#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"

#include <cmath>
#include <utility>

using Corvane::Math::Matrix34;
using Corvane::Math::Quaternion;
using Corvane::Math::Vector3;

namespace
{

// The engine's pi widened to double: an angle is converted in double precision by these factors.
constexpr double s_dDegreesPerRadian = 180.0 / static_cast<double>(Corvane::Math::PI);
constexpr double s_dRadiansPerDegree = static_cast<double>(Corvane::Math::PI) / 180.0;

} // namespace

float ClampFloat(float fValue, float fLower, float fUpper)
{
    // Written as negated comparisons so that a NaN value fails the first test and gives fLower.
    if (!(fValue > fLower))
    {
        return fLower;
    }
    if (!(fValue < fUpper))
    {
        return fUpper;
    }
    return fValue;
}

float RemapClamped(float fIn0, float fOut0, float fIn1, float fOut1, float fX, bool bClamp)
{
    const float fT = (fX - fIn0) / (fIn1 - fIn0);
    const float fResult = fOut0 + (fOut1 - fOut0) * fT;
    if (!bClamp)
    {
        return fResult;
    }
    // A falling line has its lower bound in fOut1, so the bounds are swapped for it. From (0, 10)
    // to (4, 2) at 5, the share is 1.25 and the line gives 0, which is clamped to 2.
    return fOut1 > fOut0 ? ClampFloat(fResult, fOut0, fOut1) : ClampFloat(fResult, fOut1, fOut0);
}

float RadiansToDegrees(float fRadians)
{
    return static_cast<float>(fRadians * s_dDegreesPerRadian);
}

float DegreesToRadians(float fDegrees)
{
    return static_cast<float>(fDegrees * s_dRadiansPerDegree);
}

void Vector3Cross(Vector3& vOut, const Vector3& vU, const Vector3& vV)
{
    // The whole vector is built before the assignment, which is what lets the output be one of the
    // inputs.
    vOut = Vector3(vU.y * vV.z - vU.z * vV.y, vU.z * vV.x - vU.x * vV.z, vU.x * vV.y - vU.y * vV.x);
}

void BuildLookAtMatrix(Matrix34& oOut, const Vector3& vTarget, const Vector3& vEye, const Vector3& vUp)
{
    Vector3 vZ = vEye - vTarget;
    vZ.Normalize();
    Vector3 vX;
    Vector3Cross(vX, vUp, vZ);
    vX.Normalize();
    Vector3 vY;
    // Z and X are already perpendicular unit vectors here, so Y needs no normalising.
    Vector3Cross(vY, vZ, vX);
    oOut = Matrix34(vX, vY, vZ, vEye);
}

Quaternion QuaternionSlerp(const Quaternion& qA, const Quaternion& qB, float fT)
{
    const float fDot = qA.Dot(qB);
    // A quaternion and its negative are the same rotation; flipping the sign of B's weight picks
    // the shorter arc.
    const float fSign = fDot < 0.0f ? -1.0f : 1.0f;
    const float fCosine = std::fabs(fDot);
    float fWeightA = 1.0f - fT;
    float fWeightB = fSign * fT;
    // Near a cosine of 1 the sine approaches 0 and the division would lose its precision or fail,
    // so the linear weights set above stay in use.
    if (fCosine < 0.99999f)
    {
        const float fAngle = std::acos(fCosine);
        const float fSin = std::sin(fAngle);
        fWeightA = std::sin((1.0f - fT) * fAngle) / fSin;
        fWeightB = fSign * std::sin(fT * fAngle) / fSin;
    }
    const Quaternion qResult(qA.x * fWeightA + qB.x * fWeightB, qA.y * fWeightA + qB.y * fWeightB,
                             qA.z * fWeightA + qB.z * fWeightB, qA.w * fWeightA + qB.w * fWeightB);
    return fCosine < 0.99999f ? qResult : qResult.GetNormalized();
}

float RandomUnitFloat()
{
    return static_cast<float>(Corvane::Math::gen_rand32()) * 0x1p-32f;
}

float RandomFloat(float fLo, float fHi)
{
    return fLo + (fHi - fLo) * RandomUnitFloat();
}

std::int32_t RandomIntInRange(std::int32_t iLo, std::int32_t iHi)
{
    if (iHi < iLo)
    {
        std::swap(iLo, iHi);
    }
    // The double holds the widest span plus 0.5 exactly, so even a draw of 1 stays within the
    // unsigned range.
    const double dUnit = RandomUnitFloat();
    // Unsigned arithmetic: the span of the widest range does not fit a signed 32-bit integer.
    const std::uint32_t uSpan = static_cast<std::uint32_t>(iHi) - static_cast<std::uint32_t>(iLo);
    // Rounds to the nearest offset. For 3 to 5 the span is 2: draws below 0.25 give 3, those from
    // 0.25 up to 0.75 give 4, the rest 5.
    const std::uint32_t uOffset = static_cast<std::uint32_t>(dUnit * uSpan + 0.5);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(iLo) + uOffset);
}
