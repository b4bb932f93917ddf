/*
 * Gives each name a handle from its place in a list that only grows, so a handle stays valid once
 * given.
 */
#include "Corvane/Graphics/ShaderParamHandleFactory.h"

namespace Corvane::Graphics
{

std::uint32_t ShaderParamHandleFactory::GetParamHandle(Core::StringId oName)
{
    for (std::size_t i = 0; i < m_vNames.size(); ++i)
    {
        if (m_vNames[i] == oName)
        {
            // Index 0 gives handle 1, so 0 is never a name's handle.
            return static_cast<std::uint32_t>(i + 1);
        }
    }
    m_vNames.push_back(oName);
    return static_cast<std::uint32_t>(m_vNames.size());
}

Core::StringId ShaderParamHandleFactory::GetName(std::uint32_t uHandle) const
{
    // The lower bound keeps handle 0 from wrapping around in uHandle - 1.
    return uHandle >= 1 && uHandle <= m_vNames.size() ? m_vNames[uHandle - 1] : Core::StringId();
}

} // namespace Corvane::Graphics
