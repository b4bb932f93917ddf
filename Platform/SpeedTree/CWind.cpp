#include "Platform/SpeedTree/CWind.h"

#include <algorithm>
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
// its own. The phase is worked out in double precision, so that large times or parameters keep it finite.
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
    const double dGust = m_fStrength * (0.5 + 0.5 * std::sin(dPhase));
    m_aShaderTable[0] = static_cast<float>(m_vDirection.x * dGust);
    m_aShaderTable[1] = static_cast<float>(m_vDirection.y * dGust);
    m_aShaderTable[2] = static_cast<float>(m_vDirection.z * dGust);
    m_aShaderTable[3] = static_cast<float>(dGust);
    for (int i = 4; i < c_nNumShaderValues; ++i)
    {
        const double dSwing = std::sin(dPhase + 0.5 * i);
        m_aShaderTable[i] = static_cast<float>(m_fStrength * m_aParams[i] * dSwing);
    }
}

} // namespace SpeedTree
