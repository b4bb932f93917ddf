/*
 * Turns a camera position and two matrices into view angles, a fade and six frustum planes, then
 * sorts boxes and spheres as outside, crossing or inside those planes. Set stores the inputs and
 * calls Derive when one of them has changed; the classifiers only read what Derive left. The
 * planes lie in the forest's frame, so bounds are tested without being transformed.
 */
#include "Platform/SpeedTree/CView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpeedTree
{

namespace
{

// Matrices are stored column by column: row 2, column 1 is element 1 * 4 + 2 = 6.
float At(const Mat4& m, int iRow, int iCol)
{
    return m[static_cast<std::size_t>(iCol * 4 + iRow)];
}

// Row iRow of the product oA x oB.
std::array<float, 4> ProductRow(const Mat4& oA, const Mat4& oB, int iRow)
{
    std::array<float, 4> aRow{};
    for (int iCol = 0; iCol < 4; ++iCol)
    {
        for (int k = 0; k < 4; ++k)
        {
            aRow[static_cast<std::size_t>(iCol)] += At(oA, iRow, k) * At(oB, k, iCol);
        }
    }
    return aRow;
}

// Dividing all four terms by the normal's length makes PlaneDistance a true distance, which
// ClassifySphere needs to compare it with a radius: {0, 3, 4, 10} becomes {0, 0.6, 0.8, 2}. A
// plane without a normal comes back as it is, which avoids a division by zero.
std::array<float, 4> Normalised(const std::array<float, 4>& aPlane)
{
    const float fLength = std::sqrt(aPlane[0] * aPlane[0] + aPlane[1] * aPlane[1] + aPlane[2] * aPlane[2]);
    if (!(fLength > 0.0f))
    {
        return aPlane;
    }
    return {aPlane[0] / fLength, aPlane[1] / fLength, aPlane[2] / fLength, aPlane[3] / fLength};
}

std::array<float, 4> Combine(const std::array<float, 4>& aA, const std::array<float, 4>& aB, float fSign)
{
    return Normalised(
        {aA[0] + fSign * aB[0], aA[1] + fSign * aB[1], aA[2] + fSign * aB[2], aA[3] + fSign * aB[3]});
}

float PlaneDistance(const std::array<float, 4>& aPlane, float fX, float fY, float fZ)
{
    return aPlane[0] * fX + aPlane[1] * fY + aPlane[2] * fZ + aPlane[3];
}

constexpr float s_fFadeStart = std::numbers::pi_v<float> / 6.0f;
constexpr float s_fFadeSpan = std::numbers::pi_v<float> / 6.0f;

} // namespace

CView::CView() = default;

bool CView::Set(const Vec3& vCamera, const Mat4& mProjection, const Mat4& mView, float fNear, float fFar)
{
    // The first call counts as a change whatever its values, so the planes are derived at least
    // once.
    const bool bChanged = !m_bSet || !(vCamera == m_vCamera) || mProjection != m_mProjection ||
                          mView != m_mView || fNear != m_fNear || fFar != m_fFar;
    m_bSet = true;
    m_vCamera = vCamera;
    m_mProjection = mProjection;
    m_mView = mView;
    m_fNear = fNear;
    m_fFar = fFar;
    if (bChanged)
    {
        Derive();
    }
    return bChanged;
}

void CView::Derive()
{
    // The camera looks along its -z: the view matrix's third row is its z axis in the forest's frame.
    const Vec3 vLook(-At(m_mView, 2, 0), -At(m_mView, 2, 1), -At(m_mView, 2, 2));
    const float fLength = std::sqrt(vLook.x * vLook.x + vLook.y * vLook.y + vLook.z * vLook.z);
    m_fAzimuth = fLength > 0.0f ? std::atan2(vLook.y, vLook.x) : 0.0f;
    // Rounding can push the ratio just past 1, where asin would give NaN, hence the clamp.
    m_fPitch = fLength > 0.0f ? std::asin(std::clamp(vLook.z / fLength, -1.0f, 1.0f)) : 0.0f;
    // Pitch is negative when looking down: 0 up to 30 degrees down, 1 from 60 degrees, and at 45
    // degrees (45 - 30) / 30 = 0.5.
    m_fHorizontalFade = std::clamp((-m_fPitch - s_fFadeStart) / s_fFadeSpan, 0.0f, 1.0f);

    // An all-zero projection means no frustum, and both classifiers then skip the planes.
    m_bProjection =
        std::any_of(m_mProjection.begin(), m_mProjection.end(), [](float f) { return f != 0.0f; });
    const std::array<float, 4> aX = ProductRow(m_mProjection, m_mView, 0);
    const std::array<float, 4> aY = ProductRow(m_mProjection, m_mView, 1);
    const std::array<float, 4> aZ = ProductRow(m_mProjection, m_mView, 2);
    const std::array<float, 4> aW = ProductRow(m_mProjection, m_mView, 3);
    // A point is inside while -w <= x <= w, -w <= y <= w and 0 <= z <= w; depth starts at 0, so
    // the z row alone is a plane. ClassifySphere's bits follow this order.
    m_aPlanes = {Combine(aW, aX, 1.0f),  Combine(aW, aX, -1.0f), Combine(aW, aY, 1.0f),
                 Combine(aW, aY, -1.0f), Normalised(aZ),         Combine(aW, aZ, -1.0f)};
}

CView::EFrustum CView::ClassifyBox(const CExtents& oBox) const
{
    if (!oBox.Valid())
    {
        return EFrustum::Outside;
    }
    if (!m_bProjection)
    {
        return EFrustum::Inside;
    }
    const Vec3& vMin = oBox.Min();
    const Vec3& vMax = oBox.Max();
    EFrustum eResult = EFrustum::Inside;
    for (const std::array<float, 4>& aPlane : m_aPlanes)
    {
        // The corner farthest along the plane's normal: when even it is outside, the whole box is; when the
        // nearest corner is inside, so is the whole box.
        const bool bX = aPlane[0] >= 0.0f;
        const bool bY = aPlane[1] >= 0.0f;
        const bool bZ = aPlane[2] >= 0.0f;
        if (PlaneDistance(aPlane, bX ? vMax.x : vMin.x, bY ? vMax.y : vMin.y, bZ ? vMax.z : vMin.z) < 0.0f)
        {
            return EFrustum::Outside;
        }
        if (PlaneDistance(aPlane, bX ? vMin.x : vMax.x, bY ? vMin.y : vMax.y, bZ ? vMin.z : vMax.z) < 0.0f)
        {
            // No early return here, as a later plane may still put the box outside.
            eResult = EFrustum::Crossing;
        }
    }
    return eResult;
}

CView::EFrustum CView::ClassifySphere(const Vec3& vCentre, float fRadius) const
{
    std::uint32_t uCrossed = 0;
    return ClassifySphere(vCentre, fRadius, uCrossed);
}

// Written so that a NaN radius is outside.
CView::EFrustum CView::ClassifySphere(const Vec3& vCentre, float fRadius, std::uint32_t& uCrossed) const
{
    uCrossed = 0;
    if (!(fRadius >= 0.0f))
    {
        return EFrustum::Outside;
    }
    if (!m_bProjection)
    {
        return EFrustum::Inside;
    }
    for (std::size_t uPlane = 0; uPlane < m_aPlanes.size(); ++uPlane)
    {
        const std::array<float, 4>& aPlane = m_aPlanes[uPlane];
        const float fDistance = PlaneDistance(aPlane, vCentre.x, vCentre.y, vCentre.z);
        // With radius 2, a distance of -3 is outside, 1 crosses and 2 is inside.
        if (fDistance < -fRadius)
        {
            // Earlier planes may have set bits; an outside sphere reports none, so a zero mask
            // alone does not mean inside.
            uCrossed = 0;
            return EFrustum::Outside;
        }
        if (fDistance < fRadius)
        {
            // Bit n stands for plane n: crossing planes 0 and 4 gives 1 + 16 = 17.
            uCrossed |= 1u << uPlane;
        }
    }
    return uCrossed != 0 ? EFrustum::Crossing : EFrustum::Inside;
}

} // namespace SpeedTree
