#pragma once
// A 3x4 affine transform: columns 0-2 hold the X, Y, Z axes and column 3 the translation, stored
// row-major as m[row][col]. Actor and body transforms use it; the world is Z-up and a vehicle's
// forward is -GetAxisY(). A plain value type; no frame slot.

#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

namespace Corvane::Math
{

class Matrix34
{
public:
    constexpr Matrix34() : m{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}} {}
    // Rotates by qRotation (normalised first), then translates by vTranslation.
    Matrix34(const Quaternion& qRotation, const Vector3& vTranslation);
    Matrix34(const Vector3& vAxisX, const Vector3& vAxisY, const Vector3& vAxisZ,
             const Vector3& vTranslation);

    Vector3 GetAxisX() const { return GetColumn(0); }
    Vector3 GetAxisY() const { return GetColumn(1); }
    Vector3 GetAxisZ() const { return GetColumn(2); }
    Vector3 GetTranslation() const { return GetColumn(3); }
    void SetAxisX(const Vector3& vAxis) { SetColumn(0, vAxis); }
    void SetAxisY(const Vector3& vAxis) { SetColumn(1, vAxis); }
    void SetAxisZ(const Vector3& vAxis) { SetColumn(2, vAxis); }
    void SetTranslation(const Vector3& vTranslation) { SetColumn(3, vTranslation); }

    // A position: axes and translation apply. Inline with TransformVector: wheels, parts and rays
    // transform many points a frame.
    Vector3 TransformPoint(const Vector3& vPoint) const { return TransformVector(vPoint) + GetTranslation(); }
    // A direction or offset: only the axes apply.
    Vector3 TransformVector(const Vector3& vVector) const
    {
        return Vector3(m[0][0] * vVector.x + m[0][1] * vVector.y + m[0][2] * vVector.z,
                       m[1][0] * vVector.x + m[1][1] * vVector.y + m[1][2] * vVector.z,
                       m[2][0] * vVector.x + m[2][1] * vVector.y + m[2][2] * vVector.z);
    }

    // Composition: (oA * oB) applies oB first, then oA.
    Matrix34 operator*(const Matrix34& oOther) const;
    Matrix34& operator*=(const Matrix34& oOther) { return *this = *this * oOther; }
    // Turns the whole transform by qRotation (normalised first) about the world origin: the axes and the
    // translation alike, as the rotation applied after this matrix. A caller that turns a frame in place
    // puts its translation back afterwards.
    void Rotate(const Quaternion& qRotation);

    // The inverse of a rigid transform (orthonormal axes) by transposition; cheaper than GetInverse
    // but wrong for scaled or sheared axes.
    Matrix34 GetRigidInverse() const;
    // The true affine inverse, valid for scaled and sheared axes; a singular matrix (axes linearly
    // dependent, up to float noise) gives the identity.
    Matrix34 GetInverse() const;
    // The rotation part; the axes are normalised first, so a scale is ignored.
    Quaternion GetQuaternion() const;
    // The length of each axis.
    Vector3 GetScale() const;

    float m[3][4];

private:
    Vector3 GetColumn(int iColumn) const { return Vector3(m[0][iColumn], m[1][iColumn], m[2][iColumn]); }
    void SetColumn(int iColumn, const Vector3& vColumn);
};

} // namespace Corvane::Math
