#pragma once
// A 4x4 transform on column vectors, stored row-major as m[row][col]: a camera's view (an affine
// transform with the row 0, 0, 0, 1) or its projection. A plain value type.

#include "Corvane/Math/Matrix34.h"

namespace Corvane::Math
{

class Matrix44
{
public:
    constexpr Matrix44()
        : m{{1.0f, 0.0f, 0.0f, 0.0f},
            {0.0f, 1.0f, 0.0f, 0.0f},
            {0.0f, 0.0f, 1.0f, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}}
    {
    }
    // The affine transform, with the row 0, 0, 0, 1 below it.
    explicit Matrix44(const Matrix34& oAffine);

    // A perspective projection for a camera looking along its -Z: a vertical field of fFov radians, width
    // over height fAspect, the clip planes at fNear and fFar. A point in view comes out with -w <= x, y <= w
    // and 0 <= z <= w (z = 0 on the near plane, z = w on the far one).
    static Matrix44 Perspective(float fFov, float fAspect, float fNear, float fFar);
    // An orthographic projection for a camera looking along its -Z over a box fHalfWidth to each side of its
    // axis and from fNear to fFar in front: a point in the box comes out with -1 <= x, y <= 1, 0 <= z <= 1
    // and w = 1.
    static Matrix44 Orthographic(float fHalfWidth, float fNear, float fFar);

    float m[4][4];
};

} // namespace Corvane::Math
