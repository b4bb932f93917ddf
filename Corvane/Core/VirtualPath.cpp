#include "Corvane/Core/VirtualPath.h"

namespace Corvane::Core
{

namespace
{

// The colon that ends the root, or npos. A colon after a separator belongs to a name, not to a root.
std::size_t FindRootColon(const std::string& sPath)
{
    const std::size_t uColon = sPath.find(':');
    if (uColon == 0 || uColon == std::string::npos || sPath.find_first_of("/\\") < uColon)
    {
        return std::string::npos;
    }
    return uColon;
}

} // namespace

std::string VirtualPath::GetRoot() const
{
    const std::size_t uColon = FindRootColon(m_sPath);
    if (uColon == std::string::npos)
    {
        return std::string();
    }
    std::string sRoot = m_sPath.substr(0, uColon);
    for (char& c : sRoot)
    {
        // ASCII only: the locale must not touch the bytes of a UTF-8 name.
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return sRoot;
}

std::string VirtualPath::GetRelative() const
{
    const std::size_t uColon = FindRootColon(m_sPath);
    std::string sRelative = uColon == std::string::npos ? m_sPath : m_sPath.substr(uColon + 1);
    for (char& c : sRelative)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    sRelative.erase(0, sRelative.find_first_not_of('/'));
    return sRelative;
}

} // namespace Corvane::Core
