#include "Common/Racing/SettingMgr/RcSettingGroup.h"

#include <algorithm>

RcSettingGroup::~RcSettingGroup()
{
    for (RcSettingItem* pChild : m_vChildren)
    {
        pChild->Release();
    }
}

RcSettingItem* RcSettingGroup::GetChild(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetChildCount() ? m_vChildren[static_cast<std::size_t>(iIndex)] : nullptr;
}

bool RcSettingGroup::AddChild(RcSettingItem* pItem)
{
    if (!pItem)
    {
        return false;
    }
    m_vChildren.push_back(pItem);
    return true;
}

bool RcSettingGroup::RemoveChild(RcSettingItem* pItem)
{
    const auto it = std::find(m_vChildren.begin(), m_vChildren.end(), pItem);
    if (it == m_vChildren.end())
    {
        return false;
    }
    m_vChildren.erase(it);
    return true;
}

RcSettingItem* RcSettingGroup::FindChild(std::string_view sPath) const
{
    const std::size_t uDot = sPath.find('.');
    const std::string_view sSegment = sPath.substr(0, uDot);
    // A segment longer than any node name cannot match one.
    if (sSegment.size() > NAME_LENGTH)
    {
        return nullptr;
    }
    for (RcSettingItem* pChild : m_vChildren)
    {
        if (pChild->GetName() != sSegment)
        {
            continue;
        }
        if (uDot == std::string_view::npos)
        {
            return pChild;
        }
        if (!pChild->IsSetting())
        {
            return pChild->FindChild(sPath.substr(uDot + 1));
        }
    }
    return nullptr;
}
