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
    // False when the box lies wholly outside one of the frustum's six planes (true without a projection,
    // false for an empty box).
    bool InFrustum(const CExtents& oBox) const;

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
    // The frustum's planes (a, b, c, d: a x + b y + c z + d >= 0 inside), in the forest's frame.
    std::array<std::array<float, 4>, 6> m_aPlanes{};
};

} // namespace SpeedTree
