/*
 * Checks an event's argument format once, when the definition is made.
 */
#include "Corvane/Game/EventDef.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/Event.h"

#include <algorithm>

namespace Corvane::Game
{

EventDef::EventDef(const char* szName, const char* szFormat) : m_oName(szName), m_sFormat(szFormat)
{
    const std::size_t uEnd = m_sFormat.find_first_not_of('i');
    if (!CV_TEST(uEnd == std::string::npos && m_sFormat.size() <= Event::s_iMaxArguments))
    {
        // Without a bad letter uEnd is npos and the cap decides: "iiiii" becomes "iiii".
        m_sFormat.resize(std::min<std::size_t>(uEnd, Event::s_iMaxArguments));
    }
}

} // namespace Corvane::Game
