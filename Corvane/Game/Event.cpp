/*
 * Reads and writes an event's integer arguments behind one shared index check.
 */
#include "Corvane/Game/Event.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/EventDef.h"

namespace Corvane::Game
{

void Event::SetInt(int iIndex, int iValue)
{
    if (CV_TEST(HasArgument(iIndex)))
    {
        m_aiArguments[iIndex] = iValue;
    }
}

int Event::GetInt(int iIndex) const
{
    return CV_TEST(HasArgument(iIndex)) ? m_aiArguments[iIndex] : 0;
}

bool Event::HasArgument(int iIndex) const
{
    // EventDef cuts its format to s_iMaxArguments letters, so an index passing here also fits the
    // array.
    return iIndex >= 0 && iIndex < m_pDef->GetArgumentCount();
}

} // namespace Corvane::Game
