/*
 * Keeps a truck's characteristics in step with its equipped upgrades. Equip stores an upgrade in
 * its element's slot, then sums all slots again and clamps each sum, with limits taken from the
 * race manager for the model in element 0. IsValid judges the stored values rather than the sums,
 * so it also covers values put in by SetCharacteristic, and CopyIfValid relies on it.
 */
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include "Sources/Race/GwRaceManager.h"

#include <algorithm>

namespace
{

// The race manager holds the maxima per model; without it the maxima are the tables' default.
int GetModelMaximum(unsigned int uModel, int iCharacteristic)
{
    constexpr int s_iDefaultMaximum = 20;
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetMaxStat(uModel, iCharacteristic)
                                       : s_iDefaultMaximum;
}

} // namespace

void TruckUpgradeConfig::Equip(const TruckUpgradeData* pUpgrade)
{
    if (pUpgrade == nullptr || pUpgrade->m_uElement >= TruckUpgradeData::s_uElementCount)
    {
        return;
    }
    // Stored before the loop, because both the model and the sums are read from the slots.
    m_apUpgrades[pUpgrade->m_uElement] = pUpgrade;
    // A model outside the tables takes the first model's maxima.
    unsigned int uModel = GetModel();
    uModel = uModel < TruckUpgradeData::s_uModelCount ? uModel : 0;
    // All characteristics are recomputed, as a new upgrade in element 0 can change the maxima of
    // the others.
    for (int k = 0; k < E_CHARACTERISTICS_COUNT; ++k)
    {
        const bool bSuspension = k == E_CHARACTERISTICS_SUSPENSION;
        const int iLow = bSuspension ? -s_iSuspensionLimit : 0;
        const int iHigh = bSuspension ? s_iSuspensionLimit : GetModelMaximum(uModel, k);
        // With a maximum of 20, a sum of 23 becomes 20 and a sum of -2 becomes 0; a Suspension sum
        // of -13 becomes -10.
        m_vCharacteristics[k] = std::max(iLow, std::min(iHigh, SumCharacteristic(k)));
    }
}

bool TruckUpgradeConfig::IsValid() const
{
    if (std::find(std::begin(m_apUpgrades), std::end(m_apUpgrades), nullptr) != std::end(m_apUpgrades))
    {
        return false;
    }
    for (int k = 0; k < E_CHARACTERISTICS_SUSPENSION; ++k)
    {
        // The bound is the fixed 20, not the model's own maximum.
        if (m_vCharacteristics[k] < 0 || m_vCharacteristics[k] > s_iValidLimit)
        {
            return false;
        }
    }
    const int iSuspension = m_vCharacteristics[E_CHARACTERISTICS_SUSPENSION];
    return iSuspension >= -s_iSuspensionLimit && iSuspension <= s_iSuspensionLimit;
}

void TruckUpgradeConfig::CopyIfValid(const TruckUpgradeConfig& oOther)
{
    if (oOther.IsValid())
    {
        *this = oOther;
    }
}

int TruckUpgradeConfig::SumCharacteristic(int iIndex) const
{
    int iSum = 0;
    for (const TruckUpgradeData* pUpgrade : m_apUpgrades)
    {
        iSum += pUpgrade != nullptr ? pUpgrade->m_vCharacteristics[iIndex] : 0;
    }
    return iSum;
}

unsigned int TruckUpgradeConfig::GetModel() const
{
    return m_apUpgrades[0] != nullptr ? m_apUpgrades[0]->m_uTruck : 0;
}
