#include "Platform/SpeedTree/CView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SpeedTree
{

namespace
{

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

std::array<float, 4> Combine(const std::array<float, 4>& aA, const std::array<float, 4>& aB, float fSign)
{
    return {aA[0] + fSign * aB[0], aA[1] + fSign * aB[1], aA[2] + fSign * aB[2], aA[3] + fSign * aB[3]};
}

constexpr float s_fFadeStart = std::numbers::pi_v<float> / 6.0f;
constexpr float s_fFadeSpan = std::numbers::pi_v<float> / 6.0f;

} // namespace

CView::CView() = default;

bool CView::Set(const Vec3& vCamera, const Mat4& mProjection, const Mat4& mView, float fNear, float fFar)
{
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
    m_fPitch = fLength > 0.0f ? std::asin(std::clamp(vLook.z / fLength, -1.0f, 1.0f)) : 0.0f;
    m_fHorizontalFade = std::clamp((-m_fPitch - s_fFadeStart) / s_fFadeSpan, 0.0f, 1.0f);

    m_bProjection =
        std::any_of(m_mProjection.begin(), m_mProjection.end(), [](float f) { return f != 0.0f; });
    const std::array<float, 4> aX = ProductRow(m_mProjection, m_mView, 0);
    const std::array<float, 4> aY = ProductRow(m_mProjection, m_mView, 1);
    const std::array<float, 4> aZ = ProductRow(m_mProjection, m_mView, 2);
    const std::array<float, 4> aW = ProductRow(m_mProjection, m_mView, 3);
    m_aPlanes = {
        Combine(aW, aX, 1.0f), Combine(aW, aX, -1.0f), Combine(aW, aY, 1.0f), Combine(aW, aY, -1.0f), aZ,
        Combine(aW, aZ, -1.0f)};
}

bool CView::InFrustum(const CExtents& oBox) const
{
    if (!oBox.Valid())
    {
        return false;
    }
    if (!m_bProjection)
    {
        return true;
    }
    const Vec3& vMin = oBox.Min();
    const Vec3& vMax = oBox.Max();
    return std::all_of(m_aPlanes.begin(), m_aPlanes.end(),
                       [&](const std::array<float, 4>& aPlane)
                       {
                           // The corner farthest along the plane's normal: when even it is outside, the whole
                           // box is.
                           const float fX = aPlane[0] >= 0.0f ? vMax.x : vMin.x;
                           const float fY = aPlane[1] >= 0.0f ? vMax.y : vMin.y;
                           const float fZ = aPlane[2] >= 0.0f ? vMax.z : vMin.z;
                           return aPlane[0] * fX + aPlane[1] * fY + aPlane[2] * fZ + aPlane[3] >= 0.0f;
                       });
}

} // namespace SpeedTree
