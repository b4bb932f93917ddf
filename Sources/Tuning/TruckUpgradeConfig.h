#pragma once
// A truck set-up: the upgrade equipped in each of the 28 elements and the six characteristics that follow
// from them, clamped by the model's maxima. A plain value held by the race manager per racer and per
// stored set-up; the upgrade records belong to the race manager's table and are only referred to.

#include "Sources/Tuning/TruckCharacteristic.h"
#include "Sources/Tuning/TruckUpgradeData.h"

class TruckUpgradeConfig
{
public:
    static constexpr int s_iElementCount = static_cast<int>(TruckUpgradeData::s_uElementCount);
    static constexpr int s_iSuspensionLimit = 10; // Suspension lies in -10 to 10
    static constexpr int s_iValidLimit = 20;      // a valid set-up's first five lie in 0 to 20

    // Equips the upgrade in its element and recomputes every characteristic; a null upgrade, or one that
    // names no element, changes nothing.
    void Equip(const TruckUpgradeData* pUpgrade);
    // Every element equipped, the first five characteristics in 0-20 and Suspension in -10 to 10.
    bool IsValid() const;
    // Takes the other set-up when it is valid; otherwise this one stays as it is.
    void CopyIfValid(const TruckUpgradeConfig& oOther);
    // The plain sum of one characteristic over the equipped upgrades, without bounds.
    int SumCharacteristic(int iIndex) const;

    // The model of the set-up: the truck of the upgrade in element 0; 0 with element 0 empty.
    unsigned int GetModel() const;
    int GetCharacteristic(int iIndex) const { return m_vCharacteristics[iIndex]; }
    // Replaces one characteristic, as the network set-ups and the developer menu do; the next Equip
    // recomputes it from the upgrades.
    void SetCharacteristic(int iIndex, int iValue) { m_vCharacteristics[iIndex] = iValue; }
    const TruckUpgradeData* GetUpgrade(int iElement) const { return m_apUpgrades[iElement]; }

private:
    int m_vCharacteristics[E_CHARACTERISTICS_COUNT] = {};
    const TruckUpgradeData* m_apUpgrades[s_iElementCount] = {};
};
