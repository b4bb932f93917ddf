#pragma once
// A named node of the tunable-settings tree: a setting, a group or a file root. Its id is the CRC-32 of
// its dotted full name; the group it hangs under holds it. The base answers as a leaf: no children.
// Main thread only.

#include "Common/Racing/SettingMgr/RcSettingNode.h"

#include <cstdint>

class RcSettingItem : public RcSettingNode
{
public:
    enum Kind
    {
        E_SETTING_KIND_SETTING = 1,
        E_SETTING_KIND_GROUP = 2,
        E_SETTING_KIND_ROOT = 3
    };
    static constexpr std::size_t NAME_LENGTH = 31; // longer names are cut

    virtual bool IsSetting() const { return true; }
    virtual RcSettingItem* GetChild(int /*iIndex*/) const { return nullptr; }
    virtual int GetChildCount() const { return 0; }
    virtual bool AddChild(RcSettingItem* /*pItem*/) { return false; }
    virtual bool RemoveChild(RcSettingItem* /*pItem*/) { return false; }
    // The node at a dotted path below this one ("Grip.Front"), or null.
    virtual RcSettingItem* FindChild(std::string_view /*sPath*/) const { return nullptr; }

    const std::string& GetName() const { return m_sName; }
    void SetName(std::string_view sName) { m_sName = sName.substr(0, NAME_LENGTH); }
    std::uint32_t GetId() const { return m_uId; }
    void SetId(std::uint32_t uId) { m_uId = uId; }
    int GetKind() const { return m_iKind; }
    // The group that holds this node; null for the root.
    RcSettingItem* GetParent() const { return m_pParent; }
    void SetParent(RcSettingItem* pParent) { m_pParent = pParent; }

protected:
    RcSettingItem(std::string_view sTag, int iKind) : RcSettingNode(sTag), m_iKind(iKind) {}

private:
    std::string m_sName;
    std::uint32_t m_uId = 0;
    int m_iKind;
    RcSettingItem* m_pParent = nullptr;
};
