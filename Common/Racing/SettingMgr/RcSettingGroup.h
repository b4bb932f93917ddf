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

private:
    std::vector<RcSettingItem*> m_vChildren;
    bool m_bCollapsed = true;
};
