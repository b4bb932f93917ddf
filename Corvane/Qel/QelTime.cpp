#include "Corvane/Qel/QelTime.h"

#include "Corvane/Game/GameContext.h"

#include <cmath>

namespace Corvane
{

int QelTime::PostObjectInit(Game::GameContext&)
{
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int QelTime::Manage(Game::GameContext& oContext)
{
    if (m_bRunning)
    {
        Advance(static_cast<double>(oContext.GetFrameTime()) * static_cast<double>(m_fTimeFactor));
    }
    return 0;
}

void QelTime::SetClock(int iHour, int iMinute)
{
    m_iHour = iHour;
    m_iMinute = iMinute;
    m_dSecondOfMinute = 0.0;
}

void QelTime::Advance(double dSeconds)
{
    double dDay = (m_iHour * 60.0 + m_iMinute) * 60.0 + m_dSecondOfMinute + dSeconds;
    dDay = std::fmod(dDay, s_dSecondsPerDay);
    if (dDay < 0.0)
    {
        dDay += s_dSecondsPerDay;
    }
    const double dMinutes = std::floor(dDay / 60.0);
    m_dSecondOfMinute = dDay - dMinutes * 60.0;
    m_iHour = static_cast<int>(dMinutes / 60.0);
    m_iMinute = static_cast<int>(dMinutes) - m_iHour * 60;
}

} // namespace Corvane
