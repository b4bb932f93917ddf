#include "Platform/SpeedTree/CWind.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SpeedTree
{

CWind::CWind() = default;

void CWind::SetStrength(float fStrength)
{
    // Written so that NaN becomes 0.
    m_fStrength = fStrength > 0.0f ? std::min(fStrength, 1.0f) : 0.0f;
}

void CWind::SetDirection(const Vec3& vDirection)
{
    const float fLength =
        std::sqrt(vDirection.x * vDirection.x + vDirection.y * vDirection.y + vDirection.z * vDirection.z);
    m_vDirection =
        fLength > 0.0f && std::isfinite(fLength) ? vDirection * (1.0f / fLength) : Vec3(1.0f, 0.0f, 0.0f);
}

// Values 0-2: the direction scaled by the gust; 3: the gust; then each parameter's swing, each at a phase of
// its own, half a radian after the one before. The phase is worked out in double precision, so that large
// times or parameters keep it finite; the swings come from its sine and cosine by the angle-sum rule.
void CWind::Advance(bool bEnabled, float fTime)
{
    if (m_pLeader)
    {
        m_aShaderTable = m_pLeader->m_aShaderTable;
        return;
    }
    m_aShaderTable.fill(0.0f);
    if (!bEnabled)
    {
        return;
    }
    const double dPhase = static_cast<double>(fTime) * (1.0 + std::fabs(static_cast<double>(GetFrequency())));
    const double dSin = std::sin(dPhase);
    const double dCos = std::cos(dPhase);
    const double dGust = m_fStrength * (0.5 + 0.5 * dSin);
    m_aShaderTable[0] = static_cast<float>(m_vDirection.x * dGust);
    m_aShaderTable[1] = static_cast<float>(m_vDirection.y * dGust);
    m_aShaderTable[2] = static_cast<float>(m_vDirection.z * dGust);
    m_aShaderTable[3] = static_cast<float>(dGust);
    // sin(0.5 i) and cos(0.5 i), i = 4 .. 22.
    static const auto s_aOffsets = []
    {
        std::array<std::array<double, 2>, c_nNumShaderValues> aOffsets{};
        for (int i = 0; i < c_nNumShaderValues; ++i)
        {
            aOffsets[static_cast<std::size_t>(i)] = {std::sin(0.5 * i), std::cos(0.5 * i)};
        }
        return aOffsets;
    }();
    for (int i = 4; i < c_nNumShaderValues; ++i)
    {
        const std::array<double, 2>& aOffset = s_aOffsets[static_cast<std::size_t>(i)];
        const double dSwing = dSin * aOffset[1] + dCos * aOffset[0];
        m_aShaderTable[static_cast<std::size_t>(i)] =
            static_cast<float>(m_fStrength * m_aParams[static_cast<std::size_t>(i)] * dSwing);
    }
}

} // namespace SpeedTree
