/*
 * Keeps injected result codes in a map whose keys are all made by Key, so Set and Find agree on a
 * path whatever its case.
 */
#include "Corvane/Graphics/LoadFailures.h"

#include <algorithm>
#include <cctype>

namespace Corvane::Graphics
{

std::string LoadFailures::Key(const Core::VirtualPath& oPath)
{
    std::string sKey = oPath.GetRoot() + ":/" + oPath.GetRelative();
    // toupper is defined for unsigned char values; a plain char could pass a negative one.
    std::transform(sKey.begin(), sKey.end(), sKey.begin(),
                   [](unsigned char cChar) { return static_cast<char>(std::toupper(cChar)); });
    return sKey;
}

void LoadFailures::Set(const Core::VirtualPath& oPath, int iCode)
{
    if (iCode == 0)
    {
        m_oCodes.erase(Key(oPath));
        return;
    }
    m_oCodes[Key(oPath)] = iCode;
}

int LoadFailures::Find(const Core::VirtualPath& oPath) const
{
    const auto itCode = m_oCodes.find(Key(oPath));
    return itCode == m_oCodes.end() ? 0 : itCode->second;
}

} // namespace Corvane::Graphics
