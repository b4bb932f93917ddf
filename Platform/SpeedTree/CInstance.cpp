#include "Platform/SpeedTree/CInstance.h"

#include <cmath>

namespace SpeedTree
{

namespace
{

constexpr double s_dTwoPi = 6.283185307179586;

} // namespace

void CInstance::SetRotation(float fRadians)
{
    const double dRadians = std::isfinite(fRadians) ? static_cast<double>(fRadians) : 0.0;
    double dTurn = std::fmod(dRadians, s_dTwoPi);
    if (dTurn < 0.0)
    {
        dTurn += s_dTwoPi;
    }
    // A turn just short of a full one rounds to 255, which stands for a full turn, as 0 does.
    m_uAngle = static_cast<std::uint8_t>(std::lround(dTurn / s_dTwoPi * 255.0));
    m_iSin = static_cast<std::int8_t>(std::lround(std::sin(dRadians) * 127.0));
    m_iCos = static_cast<std::int8_t>(std::lround(std::cos(dRadians) * 127.0));
}

float CInstance::GetRotationAngle() const
{
    return static_cast<float>(m_uAngle / 255.0 * s_dTwoPi);
}

bool CInstance::operator==(const CInstance& oOther) const
{
    return m_vPos == oOther.m_vPos && m_fScale == oOther.m_fScale && m_uAngle == oOther.m_uAngle &&
           m_iSin == oOther.m_iSin && m_iCos == oOther.m_iCos;
}

} // namespace SpeedTree
