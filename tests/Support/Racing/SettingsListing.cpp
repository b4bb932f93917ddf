/*
 * Flattens a settings group into dotted paths by walking down recursively and recording the
 * leaves.
 */
#include "tests/Support/Racing/SettingsListing.h"

#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingItem.h"

namespace
{

void Collect(const RcSettingItem& oItem, const std::string& sPath, std::vector<std::string>& vOut)
{
    if (oItem.IsSetting())
    {
        vOut.push_back(sPath);
        return;
    }
    for (int i = 0; i < oItem.GetChildCount(); ++i)
    {
        const RcSettingItem& oChild = *oItem.GetChild(i);
        // The empty path marks the group itself, so its children get no leading dot: "Offset"
        // first, then "Offset.x".
        Collect(oChild, sPath.empty() ? oChild.GetName() : sPath + "." + oChild.GetName(), vOut);
    }
}

} // namespace

std::vector<std::string> ListSettings(const RcSettingMgr& oSettings, std::string_view sGroup)
{
    std::vector<std::string> vNames;
    // A missing root is treated like a missing group.
    const RcSettingItem* pGroup = oSettings.GetRoot() ? oSettings.GetRoot()->FindChild(sGroup) : nullptr;
    if (pGroup)
    {
        Collect(*pGroup, "", vNames);
    }
    return vNames;
}
