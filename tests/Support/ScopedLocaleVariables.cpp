/*
 * Snapshots the locale variables on construction and writes them back on destruction through the
 * same setter tests use.
 */
#include "tests/Support/ScopedLocaleVariables.h"

#include <cstdlib>

namespace Corvane::Core::Testing
{

ScopedLocaleVariables::ScopedLocaleVariables()
{
    for (std::size_t i = 0; i < s_aNames.size(); ++i)
    {
        if (const char* szValue = std::getenv(s_aNames[i]))
        {
            // Copied, because getenv's text may not survive a later change. An unset variable
            // keeps its empty optional and is unset again.
            m_aValues[i] = szValue;
        }
    }
}

ScopedLocaleVariables::~ScopedLocaleVariables()
{
    for (std::size_t i = 0; i < s_aNames.size(); ++i)
    {
        Set(s_aNames[i], m_aValues[i] ? m_aValues[i]->c_str() : nullptr);
    }
}

void ScopedLocaleVariables::Set(const char* szName, const char* szValue)
{
    if (szValue)
    {
        setenv(szName, szValue, 1);
    }
    else
    {
        unsetenv(szName);
    }
}

} // namespace Corvane::Core::Testing
