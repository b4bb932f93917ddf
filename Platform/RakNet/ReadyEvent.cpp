#include "Platform/RakNet/ReadyEvent.h"

#include <iterator>

namespace RakNet
{

bool ReadyEvent::SetEvent(int iEventId, bool bReady)
{
    m_oEvents[iEventId] = bReady;
    return true;
}

bool ReadyEvent::DeleteEvent(int iEventId)
{
    return m_oEvents.erase(iEventId) > 0;
}

bool ReadyEvent::IsEventSet(int iEventId) const
{
    const auto it = m_oEvents.find(iEventId);
    return it != m_oEvents.end() && it->second;
}

int ReadyEvent::GetEventAtIndex(unsigned int uIndex) const
{
    return uIndex < m_oEvents.size() ? std::next(m_oEvents.begin(), uIndex)->first : -1;
}

} // namespace RakNet
