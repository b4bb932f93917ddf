/*
 * Keeps an ordered list of child items and hands lookup, drawing and writing down to them, so each
 * becomes a recursive walk of the tree. Drawing passes depth, row, line index and selection by
 * reference, so an item continues from the counts left by the one before it.
 */
#include "Common/Racing/SettingMgr/RcSettingGroup.h"

#include "Common/Racing/SettingMgr/RcSettingMenuKeys.h"

#include <rapidxml/rapidxml.hpp>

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
    // Duplicates are not looked for: an item added twice is listed and released twice, so each add
    // must bring its own reference.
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
    // The count is not changed, so the reference goes back to the caller and the destructor no
    // longer releases it.
    m_vChildren.erase(it);
    return true;
}

RcSettingItem* RcSettingGroup::FindChild(std::string_view sPath) const
{
    const std::size_t uDot = sPath.find('.');
    // "Pitch.Target.Max" gives the segment "Pitch" and leaves "Target.Max" for the child group.
    // Without a dot, uDot is npos and the segment is the whole path.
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
            // The first group of this name settles the search: if it finds nothing, null is
            // returned and later siblings are not tried.
            return pChild->FindChild(sPath.substr(uDot + 1));
        }
    }
    return nullptr;
}

void RcSettingGroup::DrawDebugLine(int& iDepth, int& iRow, int& iIndex, int& iSelectedLine,
                                   RcSettingMenuKeys& oKeys)
{
    // Keys act before the line is drawn, so the mark and the plus or minus below show the state
    // they leave.
    if (iIndex == iSelectedLine)
    {
        ApplyLineKeys(iSelectedLine, oKeys);
    }
    const char* szMark = iIndex == iSelectedLine ? ">" : " ";
    std::string sLine = szMark;
    sLine += m_bCollapsed ? "+ " : "- ";
    sLine += GetName();
    DrawMenuLine(iDepth, iRow, iIndex, sLine);
    if (m_bCollapsed)
    {
        // Hidden children advance neither iRow nor iIndex, so line numbers count only the lines of
        // open groups.
        return;
    }
    ++iDepth;
    for (RcSettingItem* pChild : m_vChildren)
    {
        pChild->DrawDebugLine(iDepth, iRow, iIndex, iSelectedLine, oKeys);
    }
    --iDepth;
}

void RcSettingGroup::ApplyLineKeys(int& iSelectedLine, RcSettingMenuKeys& oKeys)
{
    if (oKeys.m_bCollapse)
    {
        if (m_bCollapsed)
        {
            --iSelectedLine;
        }
        m_bCollapsed = true;
    }
    else if (oKeys.m_bExpand)
    {
        if (!m_bCollapsed)
        {
            ++iSelectedLine;
        }
        m_bCollapsed = false;
    }
    // Spent here, so that the first child, when the selection moved onto it, does not act on them too.
    oKeys.SpendLineKeys();
}

rapidxml::xml_node<char>* RcSettingGroup::Write(rapidxml::xml_document<char>& oDocument) const
{
    return BuildElement(oDocument);
}

rapidxml::xml_node<char>* RcSettingGroup::BuildElement(rapidxml::xml_document<char>& oDocument) const
{
    rapidxml::xml_node<char>* pElement = NewElement(oDocument);
    for (const RcSettingItem* pChild : m_vChildren)
    {
        // Null comes, for example, from a file root below this group, which has written its own
        // file during the call.
        if (rapidxml::xml_node<char>* pChildElement = pChild->Write(oDocument))
        {
            pElement->append_node(pChildElement);
        }
    }
    return pElement;
}
