/*
 * Answers the lobby's questions with range checks against the race manager's tables, and forwards
 * racer set-ups and race results to it. The checks only judge and store nothing; setting a racer's
 * truck is a separate call. Each method tests g_pGwRaceManager itself and keeps no pointer between
 * calls. Indices arrive unsigned, so an upper bound is the whole range check for them.
 */
#include "Sources/Race/NetworkLobbyRules.h"

#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"

namespace
{
constexpr std::uint32_t s_uMaxOpponents = GwRaceManager::s_uMaxRacers - 1;

bool IsPresetOf(const GwRaceManager& oManager, std::uint32_t uTruck, std::uint32_t uPreset)
{
    // The model bound comes first so that the preset count is asked only for a truck in the model
    // table. With 4 presets, preset 3 passes and 4 fails.
    return uTruck < GwRaceManager::s_uModelCount &&
           uPreset < static_cast<std::uint32_t>(oManager.GetColorPresetCount(static_cast<int>(uTruck)));
}
} // namespace

bool NetworkLobbyRules::IsRaceChoiceValid(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uLaps,
                                          std::uint32_t uOpponents) const
{
    const RaceData* pRace = g_pGwRaceManager != nullptr && uRace < g_pGwRaceManager->GetRaces().GetCount()
                                ? g_pGwRaceManager->GetRaces().GetAt(uRace)
                                : nullptr;
    // The lap limit itself is excluded while the opponent limit is included; a race without
    // opponents passes.
    return pRace != nullptr && pRace->GetPath(uPath) != nullptr && uLaps > 0 &&
           uLaps < GwRaceManager::s_uLapLimit && uOpponents <= s_uMaxOpponents;
}

bool NetworkLobbyRules::IsPlayerTruckValid(std::uint32_t uTruck, std::uint32_t uColor,
                                           std::uint32_t uByteCount) const
{
    if (g_pGwRaceManager == nullptr || uTruck >= GwRaceManager::s_uModelCount)
    {
        return false;
    }
    const auto uPresets =
        static_cast<std::uint32_t>(g_pGwRaceManager->GetColorPresetCount(static_cast<int>(uTruck)));
    if (uColor != s_uNoColor && uColor >= uPresets)
    {
        return false;
    }
    // Only the custom preset, the last, packs its colours and mask after the ranks.
    const bool bCustom = uColor != s_uNoColor && uColor + 1 == uPresets;
    // The length must match exactly. With 5 presets, colour 4 needs s_uPackedCustomLength, while
    // colours 0 to 3 and s_uNoColor need s_uPackedSetupLength.
    return uByteCount ==
           (bCustom ? GwRaceManager::s_uPackedCustomLength : GwRaceManager::s_uPackedSetupLength);
}

bool NetworkLobbyRules::IsRacerTruckValid(std::uint32_t uTruck, std::uint32_t uPreset) const
{
    return g_pGwRaceManager != nullptr && IsPresetOf(*g_pGwRaceManager, uTruck, uPreset);
}

void NetworkLobbyRules::SetRacerTruckFromValues(std::uint32_t uRacer, std::uint32_t uTruck,
                                                std::uint32_t uPreset, const std::uint8_t* pValues)
{
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->SetRacerTruckFromValues(uRacer, uTruck, uPreset, pValues);
    }
}

std::uint32_t NetworkLobbyRules::GetRacerTruckModel(std::uint32_t uRacer) const
{
    // 0 is also the first model's index, so the result alone does not show that the manager was
    // absent.
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRacerTruckModel(uRacer) : 0;
}

std::int32_t NetworkLobbyRules::GetRacerColorPreset(std::uint32_t uRacer) const
{
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRacerColorPreset(uRacer) : -1;
}

std::uint8_t NetworkLobbyRules::GetRacerTruckValue(std::uint32_t uRacer, std::uint32_t uIndex) const
{
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRacerTruckValue(uRacer, uIndex) : 0;
}

std::uint32_t NetworkLobbyRules::GetRacerTruckValueCount() const
{
    return g_pGwRaceManager != nullptr ? g_pGwRaceManager->GetRacerTruckValueCount() : 0;
}

bool NetworkLobbyRules::ApplyRaceResults(int iSenderSlot,
                                         const std::vector<GwRaceMessages::RaceResult>& vResults)
{
    std::vector<GwRaceManager::HostResult> vHostResults;
    for (const GwRaceMessages::RaceResult& oResult : vResults)
    {
        // The order is kept because an entry does not carry its place: RaceResults::ApplyFromHost
        // takes the index in the list as the racer's rank, 0 for the first.
        vHostResults.push_back({oResult.m_uVehicle, oResult.m_uTimeMs});
    }
    return g_pGwRaceManager != nullptr && g_pGwRaceManager->ApplyHostResults(iSenderSlot, vHostResults);
}
