#pragma once
// One upgrade an upgrade preset lists: the name of a TruckUpgradeData record and its number in the preset.
// A plain record held by its TruckUpgradePreset.

#include <string>

struct TruckUpgradePresetEntry
{
    std::string m_sUpgradeName; // key of a TruckUpgradeData record
    unsigned int m_uUpgradeNo = 0;
};
