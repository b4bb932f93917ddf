#include "Corvane/Qel/QelTime.h"

namespace Corvane
{

void QelTime::SetClock(int iHour, int iMinute)
{
    m_iHour = iHour;
    m_iMinute = iMinute;
}

} // namespace Corvane
