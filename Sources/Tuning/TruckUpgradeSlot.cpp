/*
 * Turns the upgrade presets into a grid of slots by model and element, then equips the stored
 * set-ups from that grid. FillFromPreset resolves each listed name to a record and hands it to
 * Offer, which keeps only a pointer, so the records must outlive the grid and stay where they are.
 * Set-ups read the grid through GetUpgrade, which gives nothing from an incomplete slot.
 * BuildSlots therefore has to run before BuildDefaultSetups.
 */
#include "Sources/Tuning/TruckUpgradeSlot.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <algorithm>

using namespace Corvane;

int TruckUpgradeSlot::BuildSlots(GwRaceManager& oManager)
{
    bool bFilled = true;
    oManager.m_xTruckUpgradePresets.ForEachRecord(
        [&](const Core::StringId&, const TruckUpgradePreset& oPreset) {
            // The test of bFilled comes first, so after one refused preset the remaining records
            // are still visited but no longer fill anything.
            bFilled = bFilled && FillFromPreset(oManager.m_aUpgradeSlots, oPreset, oManager.m_xTruckUpgrades);
        });
    return bFilled ? CV_OK : CV_E_FAILED;
}

// A model whose slots leave an element empty is a table error.
int TruckUpgradeSlot::BuildDefaultSetups(GwRaceManager& oManager)
{
    for (std::uint32_t uOwner = 0; uOwner < GwRaceManager::s_uSetupOwners; ++uOwner)
    {
        for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
        {
            EquipFirstRanks(oManager.m_aUpgradeSlots[uModel], oManager.m_aStoredUpgrades[uOwner][uModel]);
            // The owner is tested in the loop condition: for an owner that is no local player the
            // body does not run and the owned upgrades stay untouched.
            for (std::uint32_t uElement = 0;
                 uOwner < GwRaceManager::s_uLocalPlayers && uElement < GwRaceManager::s_uElementCount;
                 ++uElement)
            {
                oManager.m_aOwnedUpgrades[uOwner][uModel][uElement] = uElement == 0 ? 0 : 1;
            }
        }
    }
    // Each owner was equipped from the same slots, so the check walks the default owner's models
    // only.
    for (const TruckUpgradeConfig& oSetup : oManager.m_aStoredUpgrades[GwRaceManager::s_uDefaultOwner])
    {
        for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
        {
            if (!CV_TEST(oSetup.GetUpgrade(iElement) != nullptr))
            {
                return CV_E_FAILED;
            }
        }
    }
    return CV_OK;
}

// Every upgrade goes in at its own element and rank, which must lie inside the grid, as its model must for a
// per-model preset.
bool TruckUpgradeSlot::FillFromPreset(Grid& aGrid, const TruckUpgradePreset& oPreset,
                                      const QelFactory<TruckUpgradeData>& oUpgrades)
{
    const unsigned int uListed = static_cast<unsigned int>(oPreset.m_vUpgrades.size());
    CV_TEST(oPreset.m_uUpgradesNumber <= uListed);
    // A number above the list's length is reported but does not stop the preset: with 6 asked for
    // and 4 listed, 4 are used, which keeps the loop below inside the vector.
    const unsigned int uUsed = std::min(oPreset.m_uUpgradesNumber, uListed);
    const bool bPerModel = oPreset.m_uCategory == TruckUpgradeData::s_uCategoryModel ||
                           oPreset.m_uCategory == TruckUpgradeData::s_uCategoryBodywork;
    const unsigned int uPerModelRanks = oPreset.m_uCategory == TruckUpgradeData::s_uCategoryModel ? 1 : 2;
    // A shared element offers as many ranks as it lists, up to the slot's six.
    CV_TEST(bPerModel || uUsed <= s_uRankCount);
    // With 8 upgrades in use the slot still offers 6 ranks; the entries are all visited, and one
    // whose own rank is 6 or more is refused below.
    const unsigned int uSharedRanks = std::min(uUsed, s_uRankCount);
    for (unsigned int uEntry = 0; uEntry < uUsed; ++uEntry)
    {
        const TruckUpgradeData* pUpgrade =
            oUpgrades.Find(Core::StringId(oPreset.m_vUpgrades[uEntry].m_sUpgradeName));
        // The null test has to come first, since the other checks read through the pointer.
        if (!CV_TEST(pUpgrade != nullptr) ||
            !CV_TEST(pUpgrade->m_uElement < TruckUpgradeData::s_uElementCount) ||
            !CV_TEST(pUpgrade->m_uRank < s_uRankCount) ||
            !CV_TEST(!bPerModel || pUpgrade->m_uTruck < TruckUpgradeData::s_uModelCount))
        {
            return false;
        }
        // A per-model upgrade for model 3 gives the range 3 to 4, one slot; a shared one runs over
        // every model.
        const unsigned int uFirstModel = bPerModel ? pUpgrade->m_uTruck : 0;
        const unsigned int uEndModel = bPerModel ? pUpgrade->m_uTruck + 1 : TruckUpgradeData::s_uModelCount;
        for (unsigned int uModel = uFirstModel; uModel < uEndModel; ++uModel)
        {
            aGrid[uModel][pUpgrade->m_uElement].Offer(*pUpgrade, bPerModel ? uPerModelRanks : uSharedRanks);
        }
    }
    return true;
}

void TruckUpgradeSlot::EquipFirstRanks(
    const TruckUpgradeSlot (&aModelSlots)[TruckUpgradeData::s_uElementCount], TruckUpgradeConfig& oSetup)
{
    for (const TruckUpgradeSlot& oSlot : aModelSlots)
    {
        oSetup.Equip(oSlot.GetUpgrade(0));
    }
}

const TruckUpgradeData* TruckUpgradeSlot::GetUpgrade(unsigned int uRank) const
{
    // A count above the array's size would send the loop below past its end.
    if (m_uCount == 0 || m_uCount > s_uRankCount)
    {
        return nullptr;
    }
    // One gap spoils the whole slot: with 3 ranks offered and rank 1 absent, asking for rank 0
    // gives null too.
    for (unsigned int uOffered = 0; uOffered < m_uCount; ++uOffered)
    {
        if (m_apUpgrades[uOffered] == nullptr || m_apUpgrades[uOffered]->m_uElement != m_uElement)
        {
            return nullptr;
        }
    }
    return uRank < m_uCount ? m_apUpgrades[uRank] : nullptr;
}

void TruckUpgradeSlot::Offer(const TruckUpgradeData& oUpgrade, unsigned int uRanks)
{
    // Each call overwrites the count, element and category, so the last upgrade offered decides
    // them, and a second upgrade of the same rank replaces the first.
    m_uCount = uRanks;
    m_apUpgrades[oUpgrade.m_uRank] = &oUpgrade;
    m_uElement = oUpgrade.m_uElement;
    m_uCategory = oUpgrade.m_uCategory;
}
