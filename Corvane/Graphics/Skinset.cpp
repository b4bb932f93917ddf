/*
 * Finds skins by exact name in a linear search; AddSkin runs the same search first to keep names
 * unique.
 */
#include "Corvane/Graphics/Skinset.h"

#include <algorithm>

namespace Corvane::Graphics
{

const Math::Vector4* Skinset::GetSkin(std::string_view sName) const
{
    const auto itSkin = std::find_if(m_vSkins.begin(), m_vSkins.end(),
                                     [sName](const auto& oSkin) { return oSkin.first == sName; });
    // Points into m_vSkins, so a later AddSkin may move the rectangles and leave the pointer
    // dangling.
    return itSkin != m_vSkins.end() ? &itSkin->second : nullptr;
}

bool Skinset::AddSkin(const std::string& sName, const Math::Vector4& vRect)
{
    if (GetSkin(sName) != nullptr)
    {
        return false;
    }
    m_vSkins.emplace_back(sName, vRect);
    return true;
}

} // namespace Corvane::Graphics
