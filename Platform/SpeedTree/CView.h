#pragma once
// What one camera sees of a forest: its position, its view and projection matrices and clip distances, the
// point the levels of detail are measured from (the camera's own, or another view's), the camera's
// azimuth and pitch and the fade of the horizontal billboards that follows from the pitch. A plain value
// the program sets each frame and the forest culls with.
//
// Matrices are 16 floats column after column (element of row r and column c at [c * 4 + r]) and act on
// column vectors: the view matrix takes the forest's frame into the camera's, where the camera looks along
// -z; the projection takes the camera's frame to clip space, where a point is inside the frustum when
// -w <= x <= w, -w <= y <= w and 0 <= z <= w. A projection of all zeros is none: such a view culls by
// distance alone.

#include "Platform/SpeedTree/CExtents.h"
#include "Platform/SpeedTree/Vec3.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace SpeedTree
{

using Mat4 = std::array<float, 16>;

class CView
{
public:
    CView();

    // True when any of the values differs from what the view held (the first call always).
    bool Set(const Vec3& vCamera, const Mat4& mProjection, const Mat4& mView, float fNear, float fFar);

    const Vec3& GetCameraPos() const { return m_vCamera; }
    const Mat4& GetProjection() const { return m_mProjection; }
    const Mat4& GetViewMatrix() const { return m_mView; }
    float GetNearClip() const { return m_fNear; }
    float GetFarClip() const { return m_fFar; }

    void SetLodRefPoint(const Vec3& vPoint) { m_vLodRef = vPoint; }
    const Vec3& GetLodRefPoint() const { return m_vLodRef; }

    // Radians: the azimuth of the view direction about +z from +x, its pitch above the horizontal (negative
    // looking down).
    float GetCameraAzimuth() const { return m_fAzimuth; }
    float GetCameraPitch() const { return m_fPitch; }
    // 0 while the camera looks down by 30 degrees or less, rising evenly to 1 at 60 degrees and more.
    float GetHorizontalFadeValue() const { return m_fHorizontalFade; }

    bool HasProjection() const { return m_bProjection; }
    // Where a volume lies against the frustum: wholly outside one of its six planes, crossing one, or wholly
    // inside all of them. Without a projection everything is inside.
    enum class EFrustum
    {
        Outside,
        Crossing,
        Inside
    };
    // An empty box is outside.
    EFrustum ClassifyBox(const CExtents& oBox) const;
    // A sphere of a negative (or NaN) radius is outside.
    EFrustum ClassifySphere(const Vec3& vCentre, float fRadius) const;
    // As ClassifySphere, with the planes the sphere crosses (bit i for plane i) when it is not outside.
    EFrustum ClassifySphere(const Vec3& vCentre, float fRadius, std::uint32_t& uCrossed) const;
    // Whether a sphere (radius at least 0) lies wholly outside one of the planes of the mask: the test a cull
    // makes of each instance of a block that crosses those planes.
    bool IsSphereOutside(const Vec3& vCentre, float fRadius, std::uint32_t uPlanes) const
    {
        for (; uPlanes != 0; uPlanes &= uPlanes - 1)
        {
            const std::array<float, 4>& aPlane =
                m_aPlanes[static_cast<std::size_t>(std::countr_zero(uPlanes))];
            if (aPlane[0] * vCentre.x + aPlane[1] * vCentre.y + aPlane[2] * vCentre.z + aPlane[3] < -fRadius)
            {
                return true;
            }
        }
        return false;
    }
    // False when the box lies wholly outside one of the frustum's six planes (true without a projection,
    // false for an empty box).
    bool InFrustum(const CExtents& oBox) const { return ClassifyBox(oBox) != EFrustum::Outside; }

private:
    void Derive();

    Vec3 m_vCamera;
    Mat4 m_mProjection{};
    Mat4 m_mView{};
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    bool m_bSet = false;
    Vec3 m_vLodRef;
    float m_fAzimuth = 0.0f;
    float m_fPitch = 0.0f;
    float m_fHorizontalFade = 0.0f;
    bool m_bProjection = false;
    // The frustum's planes (a, b, c, d: a x + b y + c z + d >= 0 inside), in the forest's frame, with (a, b,
    // c) of length 1 where it is not 0, so that a x + b y + c z + d is a point's distance from the plane.
    std::array<std::array<float, 4>, 6> m_aPlanes{};
};

} // namespace SpeedTree
