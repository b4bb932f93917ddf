#pragma once
// Small math shared by the vehicle, camera, AI and sound code: clamping, remapping, angle units, a cross
// product, a look-at frame and random numbers from the engine's generator. Callers rely on the exact bounds,
// tie-breaks and NaN results given here. Free functions without state of their own.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>

// Lower when fLower >= fValue, else fUpper when fUpper <= fValue, else fValue. A NaN value gives fLower;
// with fLower > fUpper every value above fLower gives fUpper.
float ClampFloat(float fValue, float fLower, float fUpper);

// The line through (fIn0, fOut0) and (fIn1, fOut1) at fX, in single precision; it extrapolates unless
// bClamp limits it to the interval between fOut0 and fOut1. A NaN result becomes the lower output bound
// under bClamp. fIn0 and fIn1 must differ.
float RemapClamped(float fIn0, float fOut0, float fIn1, float fOut1, float fX, bool bClamp);

// An angle in radians as degrees and back, each multiplied in double precision and rounded to a float once:
// the cameras' settings in degrees hold exactly these values.
float RadiansToDegrees(float fRadians);
float DegreesToRadians(float fDegrees);

// vOut = vU x vV; vOut may be vU or vV.
void Vector3Cross(Corvane::Math::Vector3& vOut, const Corvane::Math::Vector3& vU,
                  const Corvane::Math::Vector3& vV);

// A frame at vEye whose -Z axis points at vTarget: Z = normalised (eye - target), X = normalised (up x Z),
// Y = Z x X, translation the eye. A zero axis (eye on the target, up along the view) stays zero.
void BuildLookAtMatrix(Corvane::Math::Matrix34& oOut, const Corvane::Math::Vector3& vTarget,
                       const Corvane::Math::Vector3& vEye, const Corvane::Math::Vector3& vUp);

// The arc from qA to qB at fT, along the shorter way (qB's sign flipped when the dot product is negative);
// nearly equal rotations are blended linearly and normalised. fT is not clamped: past 1 the arc goes on.
// The arc's result is as long as its inputs (unit inputs give a unit result).
Corvane::Math::Quaternion QuaternionSlerp(const Corvane::Math::Quaternion& qA,
                                          const Corvane::Math::Quaternion& qB, float fT);
// r = the engine generator's next 32 bits u, as u x 2^-32 rounded to a float: 0 <= r <= 1 (1 only for the
// topmost values of u).
float RandomUnitFloat();
// fLo + (fHi - fLo) x r, r from RandomUnitFloat.
float RandomFloat(float fLo, float fHi);

// An integer of [iLo, iHi], both ends included and each drawn half as often as a value between them.
// Bounds given in the wrong order are taken in the right one.
std::int32_t RandomIntInRange(std::int32_t iLo, std::int32_t iHi);
