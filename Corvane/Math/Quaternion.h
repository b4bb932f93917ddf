#pragma once
// A rotation as a unit quaternion (x, y, z the vector part, w the scalar part); angles in radians,
// right-handed. A plain value type; no frame slot. ToMatrix returns a Matrix34, so a caller of it
// includes Corvane/Math/Matrix34.h.

#include "Corvane/Math/Vector3.h"

#include <cmath>

namespace Corvane::Math
{

class Matrix34;

class Quaternion
{
public:
    constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternion(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}
    // fAngle about vAxis; the axis need not be unit length, and a zero axis gives the identity.
    Quaternion(const Vector3& vAxis, float fAngle);

    // Rotates about the world X axis first, then world Y, then world Z (extrinsic X-Y-Z, the
    // product qZ * qY * qX).
    static Quaternion FromEulerAngles(float fAngleX, float fAngleY, float fAngleZ);
    // The angles FromEulerAngles takes back from a unit rotation: X and Z from -pi to pi, Y from -pi/2 to
    // pi/2 (at Y = +-pi/2, where only the difference or the sum of X and Z counts, Z is 0).
    Vector3 ToEulerAngles() const;
    // Interpolates along the shorter arc: fT = 0 gives qFrom, fT = 1 gives qTo or -qTo (the same
    // rotation). The result is unit length.
    static Quaternion Slerp(const Quaternion& qFrom, const Quaternion& qTo, float fT);

    // Composition: (qA * qB) applies qB first, then qA. Inline, like Rotate: the actors' and the bodies'
    // transforms compose many times a frame.
    constexpr Quaternion operator*(const Quaternion& qOther) const
    {
        return Quaternion(w * qOther.x + x * qOther.w + y * qOther.z - z * qOther.y,
                          w * qOther.y - x * qOther.z + y * qOther.w + z * qOther.x,
                          w * qOther.z + x * qOther.y - y * qOther.x + z * qOther.w,
                          w * qOther.w - x * qOther.x - y * qOther.y - z * qOther.z);
    }
    Quaternion& operator*=(const Quaternion& qOther) { return *this = *this * qOther; }

    constexpr float Dot(const Quaternion& qOther) const
    {
        return x * qOther.x + y * qOther.y + z * qOther.z + w * qOther.w;
    }
    // Expects a unit quaternion. v' = v + w t + u x t with u the vector part and t = 2 u x v: two cross
    // products, no matrix. Worked in lanes of four floats: the same products and sums, in the same order, as
    // Vector3's Cross and operators give.
    Vector3 Rotate(const Vector3& vVector) const
    {
        using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
        const auto Cross = [](const Lanes& vA, const Lanes& vB)
        {
            return __builtin_shufflevector(vA, vA, 1, 2, 0, 3) * __builtin_shufflevector(vB, vB, 2, 0, 1, 3) -
                   __builtin_shufflevector(vA, vA, 2, 0, 1, 3) * __builtin_shufflevector(vB, vB, 1, 2, 0, 3);
        };
        const Lanes vPart = {x, y, z, 0.0f};
        const Lanes vLanes = {vVector.x, vVector.y, vVector.z, 0.0f};
        const Lanes vTwist = Cross(vPart, vLanes) * 2.0f;
        const Lanes vRotated = (vLanes + vTwist * w) + Cross(vPart, vTwist);
        return Vector3(vRotated[0], vRotated[1], vRotated[2]);
    }
    // The inverse rotation of a unit quaternion.
    void Conjugate();
    Quaternion GetConjugate() const;
    // Scales to unit length and returns the length it had; a zero quaternion becomes the identity. Inline:
    // every pose built from a rotation normalises it.
    float Normalize()
    {
        const float fLength = std::sqrt(Dot(*this));
        *this =
            fLength > 0.0f ? Quaternion(x / fLength, y / fLength, z / fLength, w / fLength) : Quaternion();
        return fLength;
    }
    Quaternion GetNormalized() const
    {
        Quaternion qResult = *this;
        qResult.Normalize();
        return qResult;
    }
    Matrix34 ToMatrix() const;

    float x;
    float y;
    float z;
    float w;
};

// The shortest rotation that takes the direction vFrom onto the direction vTo (neither needs unit
// length). For opposite directions it is the half turn about vHint made perpendicular to vFrom (about any
// axis perpendicular to vFrom when vHint is parallel to it); a zero vector gives the identity.
Quaternion QuaternionRotationVectors(const Vector3& vFrom, const Vector3& vTo, const Vector3& vHint);
// The unit axis and the angle (radians, 0 to pi) of a unit rotation; the identity gives the X axis and 0.
void AngleAxis(const Quaternion& qRotation, Vector3& vAxis, float& fAngle);

} // namespace Corvane::Math
