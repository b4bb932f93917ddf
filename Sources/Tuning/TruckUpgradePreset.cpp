/*
 * Reads one preset record from a Lua table in a single pass: the single values first, then the
 * list under "Upgrades". The first read that fails ends the build with false, and what was stored
 * up to then stays in the object. The list is appended to and not cleared here, so a second Build
 * on the same object adds to its entries.
 */
#include "Sources/Tuning/TruckUpgradePreset.h"

#include "Corvane/Core/DataCheck.h"
#include "Platform/LuaPlus/LuaTableIterator.h"
#include "QelUtils/Common/LuaPlusWrapper.h"

using namespace Corvane;

// The check texts are what the reports show: their spelling is kept as it stands.
// clang-format off
bool TruckUpgradePreset::Build(const LuaPlus::LuaObject& LuaObj, const Core::StringId& oKey)
{
    m_oKey = oKey;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "UpgradesNumber" ], m_uUpgradesNumber ) ))
    {
        return false;
    }
    unsigned int uElement = TruckUpgradeData::s_uElementCount;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Element" ], uElement ) ))
    {
        return false;
    }
    unsigned int uCategory = TruckUpgradeData::s_uCategoryCount;
    if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( LuaObj[ "Category" ], uCategory ) ))
    {
        return false;
    }
    // The value is read into a local first, so one at or above the count leaves the member as it
    // was, and the reading goes on.
    if (uElement < TruckUpgradeData::s_uElementCount)
    {
        m_uElement = uElement;
    }
    if (uCategory < TruckUpgradeData::s_uCategoryCount)
    {
        m_uCategory = uCategory;
    }
    for (LuaPlus::LuaTableIterator itUpgrade(LuaObj["Upgrades"]); itUpgrade; itUpgrade.Next())
    {
        const LuaPlus::LuaObject& oUpgrade = itUpgrade.GetValue();
        // Values in the list that are no tables are passed over and do not fail the preset.
        if (!oUpgrade.IsTable())
        {
            continue;
        }
        TruckUpgradePresetEntry oData;
        // A missing name stops the test before the number is read; the half-filled entry is
        // dropped, as it joins the list only after both reads.
        if (!CV_TEST( LuaPlus::LuaPlusWrapper::Get( oUpgrade[ "Name" ], oData.m_sUpgradeName ) ) ||
            !CV_TEST( LuaPlus::LuaPlusWrapper::Get( oUpgrade[ "UpgradeNo" ], oData.m_uUpgradeNo ) ))
        {
            return false;
        }
        m_vUpgrades.push_back(oData);
    }
    return true;
}
// clang-format on
