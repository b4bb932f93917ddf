#pragma once
// A group of the tunable-settings tree: the nodes below one dotted prefix, in the order they were added.
// It holds one reference to each child and releases them when it is destroyed, which deletes the
// subtree the settings manager made. Collapsed groups show only their own line in the tuning menu.

#include "Common/Racing/SettingMgr/RcSettingItem.h"

#include <vector>

class RcSettingGroup : public RcSettingItem
{
public:
    RcSettingGroup() : RcSettingGroup("GROUP", E_SETTING_KIND_GROUP) {}
    ~RcSettingGroup() override;

    RcSettingNode* CreateInstance() const override { return new RcSettingGroup(); }
    // The group's line; when it is the selected line, collapse closes it (or, when it is closed already,
    // moves the selection to the line above) and expand opens it (or, when it is open already, moves the
    // selection to its first child). An open group then draws its children one level deeper.
    void DrawDebugLine(int& iDepth, int& iRow, int& iIndex, int& iSelectedLine,
                       RcSettingMenuKeys& oKeys) override;
    // A "GROUP" element with the attribute "name" and the elements of its children in child order.
    rapidxml::xml_node<char>* Write(rapidxml::xml_document<char>& oDocument) const override;
    bool IsSetting() const override { return false; }
    // Null outside 0 .. GetChildCount() - 1.
    RcSettingItem* GetChild(int iIndex) const override;
    int GetChildCount() const override { return static_cast<int>(m_vChildren.size()); }
    // Appends the child, whose reference passes to the group; false for null.
    bool AddChild(RcSettingItem* pItem) override;
    // Takes out the first occurrence without destroying it; false when it is not a child.
    bool RemoveChild(RcSettingItem* pItem) override;
    // Walks the path segment by segment through child groups; settings named like a group are passed over.
    RcSettingItem* FindChild(std::string_view sPath) const override;

    bool IsCollapsed() const { return m_bCollapsed; }
    void SetCollapsed(bool bCollapsed) { m_bCollapsed = bCollapsed; }

protected:
    RcSettingGroup(std::string_view sTag, int iKind) : RcSettingItem(sTag, iKind) {}

    // The element named by the tag, with "name" and the children's elements; a child that gives none
    // adds nothing.
    rapidxml::xml_node<char>* BuildElement(rapidxml::xml_document<char>& oDocument) const;

private:
    void ApplyLineKeys(int& iSelectedLine, RcSettingMenuKeys& oKeys);

    std::vector<RcSettingItem*> m_vChildren;
    bool m_bCollapsed = true;
};
