#pragma once
// The upgrades one truck model is offered in one element, by rank: a slot counts only when every rank it
// offers is there. A plain value in the race manager's grid of six models by 28 elements, filled from the
// upgrade presets when the race manager is created (BuildSlots), which then equips the default set-ups from
// it (BuildDefaultSetups); the records belong to the race manager's table.

#include "QelUtils/Common/QelFactory.h"
#include "Sources/Tuning/TruckUpgradeData.h"
#include "Sources/Tuning/TruckUpgradePreset.h"

class GwRaceManager;
class TruckUpgradeConfig;

class TruckUpgradeSlot
{
public:
    static constexpr unsigned int s_uRankCount = 6;

    // The race manager's grid: each truck model's slot of each element.
    using Grid = TruckUpgradeSlot[TruckUpgradeData::s_uModelCount][TruckUpgradeData::s_uElementCount];

    // The race manager's grid from every upgrade preset of its table, in table order; CV_E_FAILED at the
    // first preset FillFromPreset refuses.
    static int BuildSlots(GwRaceManager& oManager);
    // Every owner's set-up of every model starts with the rank-0 upgrade of each slot; the local players own
    // rank 0 of every element but the model's own. CV_E_FAILED (reported) when a default set-up is left with
    // an empty element.
    static int BuildDefaultSetups(GwRaceManager& oManager);
    // Fills the grid from one upgrade preset, each upgrade looked up by name in oUpgrades. A per-model preset
    // (category 0 or 1) fills the slot of each upgrade's own model, with one or two ranks; any other fills
    // the element's slot of every model with as many ranks as it lists. False (reported) for an upgrade the
    // table lacks or one whose element, rank or (per model) model lies outside the grid; the upgrades before
    // it stay in their slots.
    static bool FillFromPreset(Grid& aGrid, const TruckUpgradePreset& oPreset,
                               const QelFactory<TruckUpgradeData>& oUpgrades);
    // Equips the rank-0 upgrade of each of a model's slots into the set-up; a slot without one equips
    // nothing.
    static void EquipFirstRanks(const TruckUpgradeSlot (&aModelSlots)[TruckUpgradeData::s_uElementCount],
                                TruckUpgradeConfig& oSetup);

    // The upgrade of that rank when the slot is complete (ranks offered, each present and of the slot's
    // element) and the rank is offered; otherwise null.
    const TruckUpgradeData* GetUpgrade(unsigned int uRank) const;
    // The slot offers uRanks ranks and oUpgrade at its own rank (below s_uRankCount), and takes the
    // upgrade's element and category.
    void Offer(const TruckUpgradeData& oUpgrade, unsigned int uRanks);

    unsigned int m_uCount = 0; // ranks offered; 0 is none
    unsigned int m_uElement = TruckUpgradeData::s_uElementCount;
    unsigned int m_uCategory = TruckUpgradeData::s_uCategoryCount;
    const TruckUpgradeData* m_apUpgrades[s_uRankCount] = {}; // by rank
};
