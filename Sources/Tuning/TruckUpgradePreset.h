#pragma once
// The lay-out of one upgrade element, a record of the table "TruckUpgradePreset"
// ("TUNING:/TRUCKUPGRADES.CFG"): the upgrades that the race manager puts into the upgrade slots when it
// is created, and the category that sets how many ranks the slots offer. A plain record owned by the race
// manager's factory.

#include "Corvane/Core/StringId.h"
#include "Platform/LuaPlus/LuaObject.h"
#include "Sources/Tuning/TruckUpgradeData.h"
#include "Sources/Tuning/TruckUpgradePresetEntry.h"

#include <vector>

class TruckUpgradePreset
{
public:
    // Reads the preset and its entries; a failed check is reported and ends the reading with false, the
    // entries before it kept. An element or category out of range keeps its default (none).
    bool Build(const LuaPlus::LuaObject& LuaObj, const Corvane::Core::StringId& oKey);

    Corvane::Core::StringId m_oKey;
    unsigned int m_uUpgradesNumber = 0; // the entries that fill the slots, from the first
    unsigned int m_uElement = TruckUpgradeData::s_uElementCount;
    unsigned int m_uCategory = TruckUpgradeData::s_uCategoryCount;
    std::vector<TruckUpgradePresetEntry> m_vUpgrades;
};
