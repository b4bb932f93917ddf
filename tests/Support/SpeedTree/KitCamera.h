#pragma once
// Cameras for the kit's views in tests: a view matrix looking from an eye towards a point (z up), and a
// perspective projection, both in the kit's element order (column after column).

#include "Platform/SpeedTree/CView.h"

#include <cmath>

namespace SpeedTree::Testing
{

inline Vec3 Normalised(const Vec3& v)
{
    const float fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return v * (1.0f / fLength);
}

inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The camera at vEye looks towards vTarget along its -z, its y as near +z of the forest as it can (+y of
// the forest when it looks straight down or up).
inline Mat4 LookAt(const Vec3& vEye, const Vec3& vTarget)
{
    const Vec3 vForward = Normalised(vTarget - vEye);
    const Vec3 vUpHint = std::fabs(vForward.z) > 0.999f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 vRight = Normalised(Cross(vForward, vUpHint));
    const Vec3 vUp = Cross(vRight, vForward);
    const Vec3 vBack = vForward * -1.0f;
    Mat4 m{};
    const Vec3 aRows[3] = {vRight, vUp, vBack};
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        m[static_cast<std::size_t>(0 * 4 + iRow)] = aRows[iRow].x;
        m[static_cast<std::size_t>(1 * 4 + iRow)] = aRows[iRow].y;
        m[static_cast<std::size_t>(2 * 4 + iRow)] = aRows[iRow].z;
        m[static_cast<std::size_t>(3 * 4 + iRow)] = -Dot(aRows[iRow], vEye);
    }
    m[15] = 1.0f;
    return m;
}

// A vertical field of view of fFov radians, width over height fAspect.
inline Mat4 Perspective(float fFov, float fAspect, float fNear, float fFar)
{
    const float fFocal = 1.0f / std::tan(fFov / 2.0f);
    Mat4 m{};
    m[0] = fFocal / fAspect;
    m[5] = fFocal;
    m[10] = -fFar / (fFar - fNear);
    m[11] = -1.0f;
    m[14] = -fNear * fFar / (fFar - fNear);
    return m;
}

} // namespace SpeedTree::Testing
