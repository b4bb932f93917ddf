/*
 * Works out a player's place at the end of a race and turns that place into counters and
 * achievements. Record is the entry point: it stores the place it is given, checks the engine, the
 * player index and the truck, and only then calls CountRace and UnlockAchievements, which rely on
 * those checks. Both write to the engine's entries for that player. The counters go up on each
 * call, so Record must run once per player and race.
 */
#include "Sources/Race/RaceEndRecord.h"

#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Championship/ChampionshipResultsView.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>

namespace
{

// This and the next two constants are values of the race manager's m_iRaceMode.
constexpr int s_iRaceModeRace = 0;
constexpr int s_iTimeAttack = 2;
constexpr int s_iLastTruckRunning = 5;
// Places count from 0, so 9 is the tenth place.
constexpr int s_iLastPlace = 9;
constexpr int s_iHardestPath = 3;
constexpr int s_iPodiumsForAchievement = 15;
constexpr int s_iWinsInARow = 5;
constexpr std::uint32_t s_uFirstUpgradeSlot = 1; // slot 0 is the paint, which every truck has

// The achievements a race's end can give.
enum RaceEndAchievement
{
    // The values go to the engine's UnlockAchievement as plain numbers, so reordering the list
    // must not change them.
    E_ACHIEVEMENT_FIRST_WIN = 0,
    E_ACHIEVEMENT_ANOTHER_TRUCK = 1,
    E_ACHIEVEMENT_PODIUMS = 3,
    E_ACHIEVEMENT_COMEBACK = 4,
    E_ACHIEVEMENT_EVERY_RECORD = 5,
    E_ACHIEVEMENT_SURVIVOR = 8,
    E_ACHIEVEMENT_STOCK_TRUCK_HARD_PATH = 13,
    E_ACHIEVEMENT_FULLY_UPGRADED = 19,
    E_ACHIEVEMENT_EVERY_MODEL = 20,
    E_ACHIEVEMENT_ONLINE_WIN = 45,
    E_ACHIEVEMENT_ONLINE_RACES_5 = 46,
    E_ACHIEVEMENT_ONLINE_RACES_10 = 47,
    E_ACHIEVEMENT_ONLINE_RACES_25 = 48,
    E_ACHIEVEMENT_ONLINE_WINS_IN_A_ROW = 49
};

void Unlock(std::uint8_t uPlayer, int iAchievement)
{
    if (g_pGwGameEngine)
    {
        g_pGwGameEngine->UnlockAchievement(uPlayer, iAchievement);
    }
}

bool IsChampionship(const GwRaceManager& oManager)
{
    return oManager.m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP;
}

bool IsNetwork(const GwRaceManager& oManager)
{
    return oManager.m_eSessionType == E_SESSION_TYPE_NETWORK;
}

// A championship race outside the first (training) championship.
bool IsRealChampionship(const GwRaceManager& oManager)
{
    return IsChampionship(oManager) && g_pGwChampionshipManager != nullptr &&
           g_pGwChampionshipManager->m_iCurrentChampionship != 0;
}

// How many of the set-up's upgrade slots past the paint hold an upgrade above rank 0.
std::uint32_t RankedUpgrades(const TruckUpgradeConfig& oSetup)
{
    std::uint32_t uRanked = 0;
    for (std::uint32_t i = s_uFirstUpgradeSlot; i < GwRaceManager::s_uElementCount; ++i)
    {
        const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(static_cast<int>(i));
        // An empty slot counts like rank 0. Ranks 2, 0, 1 and 3 in slots 0 to 3 give 2, as slot 0
        // is left out.
        uRanked += pUpgrade != nullptr && pUpgrade->m_uRank != 0 ? 1 : 0;
    }
    return uRanked;
}

bool HasEveryTrackRecord(const GwRaceManager& oManager)
{
    for (std::uint32_t uRace = 0; uRace < GwRaceManager::s_uMaxRaces; ++uRace)
    {
        const RaceData* pRace = oManager.GetRace(uRace);
        // A race's paths are walked until GetPath returns null. A table position without a race is
        // passed over and so does not block the achievement.
        for (std::uint32_t uPath = 0; pRace != nullptr && pRace->GetPath(uPath) != nullptr; ++uPath)
        {
            if (oManager.GetTrackRecord(pRace, uPath) == 0)
            {
                return false;
            }
        }
    }
    return true;
}

bool IsEveryPartDamaged(const GwVehicle& oTruck)
{
    // Any state other than Clean counts as damage, and a single clean part is enough to fail.
    return std::none_of(oTruck.m_aBodyParts.begin(), oTruck.m_aBodyParts.end(),
                        [](const TruckBodyPart& oPart)
                        { return oPart.m_eState == TruckBodyPartState::Clean; });
}

} // namespace

int RaceEndRecord::GetPlace(const GwRaceManager& oManager, const RcVehicleRaceStats& oRacer)
{
    const GwRace* pRace = oManager.GetCurrentGwRace();
    if (oManager.m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP && oManager.m_iRaceMode == s_iTimeAttack &&
        g_pGwChampionshipManager != nullptr)
    {
        // A destroyed truck is last, as the results table lists it.
        const RcVehicle* pTruck = oRacer.GetVehicle();
        // Tested before the lap time, so a good lap does not save the place of a truck destroyed
        // afterwards.
        if (pTruck != nullptr && !pTruck->IsMotorAlive())
        {
            return s_iLastPlace;
        }
        // The marker for no lap becomes -1, the same value the championship's race results use.
        const int iBestLap = oRacer.m_iBestLap == RcVehicleRaceStats::s_iNoBestLap ? -1 : oRacer.m_iBestLap;
        return ChampionshipResultsView::GetReferencePlace(*g_pGwChampionshipManager, iBestLap);
    }
    if (oManager.m_iRaceMode == s_iLastTruckRunning && pRace != nullptr)
    {
        const int iPlace = pRace->GetEliminationPlace(oRacer);
        // A negative answer means the race has no elimination place for this truck, and its rank
        // is used.
        if (iPlace >= 0)
        {
            return iPlace;
        }
    }
    return oRacer.m_iRank;
}

void RaceEndRecord::Record(GwRaceManager& oManager, std::uint8_t uPlayer, int iPlace, const RcVehicle& oTruck)
{
    // The place is stored before the checks below can return, so the results have it even when
    // nothing is counted.
    if (GwRace* pRace = oManager.GetCurrentGwRace())
    {
        if (GwRace::PlayerRecord* pRecord = pRace->GetPlayerRecord(uPlayer))
        {
            pRecord->m_iFinalPlace = iPlace;
        }
    }
    const GwVehicle* pTruck = oTruck.GetOwner().GetComponent<GwVehicle>();
    // uPlayer indexes the engine's statistics and progress arrays, and UnlockAchievements
    // dereferences the GwVehicle component without testing it again.
    if (g_pGwGameEngine == nullptr || uPlayer >= GwRaceManager::s_uLocalPlayers || pTruck == nullptr)
    {
        return;
    }
    CountRace(oManager, uPlayer, static_cast<int>(pTruck->m_eTruckType));
    UnlockAchievements(oManager, uPlayer, iPlace, oTruck);
}

bool RaceEndRecord::Counts(const GwRaceManager& oManager)
{
    // False only for a championship race while the championship manager reports championship 0.
    // Without that manager the championship cannot be told, and the race counts.
    return !IsChampionship(oManager) || IsRealChampionship(oManager) || g_pGwChampionshipManager == nullptr;
}

void RaceEndRecord::CountRace(const GwRaceManager& oManager, std::uint8_t uPlayer, int iModel)
{
    PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[uPlayer];
    if (Counts(oManager))
    {
        ++oStats.m_uRacesRun;
        // These two counters are shares of m_uRacesRun: a network race raises m_uRacesRun and
        // m_uOnlineRaces by one each.
        oStats.m_uChampionshipParticipations += IsChampionship(oManager) ? 1 : 0;
        oStats.m_uOnlineRaces += IsNetwork(oManager) ? 1 : 0;
    }
    // The tallies per model and per circuit stand outside the Counts test, so a race of the first
    // championship raises them too. The bounds keep the indices inside the arrays.
    if (iModel >= 0 && iModel < static_cast<int>(GwRaceManager::s_uModelCount))
    {
        ++oStats.m_aRacesPerTruckModel[iModel];
    }
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    if (oManager.GetSelectedRace(uRace, uPath, uLaps, uOpponents) && uRace < GwRaceManager::s_uMaxRaces &&
        uPath < GwRaceManager::s_uMaxPaths)
    {
        ++oStats.m_aRacesPerCircuitTrack[uRace][uPath];
    }
}

void RaceEndRecord::UnlockAchievements(GwRaceManager& oManager, std::uint8_t uPlayer, int iPlace,
                                       const RcVehicle& oTruck)
{
    PlayerStatistics& oStats = g_pGwGameEngine->m_aPlayerStats[uPlayer];
    PlayerProgress& oProgress = g_pGwGameEngine->m_aPlayerProgress[uPlayer];
    const GwVehicle& oGwTruck = *oTruck.GetOwner().GetComponent<GwVehicle>();
    const int iModel = static_cast<int>(oGwTruck.m_eTruckType);
    const bool bModel = iModel >= 0 && iModel < static_cast<int>(GwRaceManager::s_uModelCount);
    const bool bWon = iPlace == 0;
    // The grid counts from 0, so with 10 racers the last starter has index 9. The cast comes
    // before the subtraction, which keeps it signed: no racers gives -1.
    if (oTruck.m_iGridIndex == static_cast<int>(oManager.m_uRacerCount) - 1 && bWon &&
        oManager.m_iRaceMode == s_iRaceModeRace && Counts(oManager))
    {
        Unlock(uPlayer, E_ACHIEVEMENT_COMEBACK);
    }
    if (bWon && IsRealChampionship(oManager) && oManager.m_iRaceMode == s_iRaceModeRace)
    {
        ++oStats.m_uWins;
        Unlock(uPlayer, E_ACHIEVEMENT_FIRST_WIN);
    }
    if (IsChampionship(oManager) && bModel)
    {
        // The mark is set before the test, so the race that completes the set unlocks at once.
        // IsChampionship is asked here, so races of the first championship mark their model as
        // well.
        oProgress.m_aMarks[iModel] = 1;
        if (std::all_of(std::begin(oProgress.m_aMarks), std::end(oProgress.m_aMarks),
                        [](std::uint8_t uMark) { return uMark != 0; }))
        {
            Unlock(uPlayer, E_ACHIEVEMENT_EVERY_MODEL);
        }
    }
    // A truck the player owns that is not the first one chosen.
    if (bModel && oManager.GetOwnedUpgrades(uPlayer, static_cast<std::uint32_t>(iModel), 0) != 0 &&
        iModel != oProgress.m_iCounter5)
    {
        Unlock(uPlayer, E_ACHIEVEMENT_ANOTHER_TRUCK);
    }
    if (bWon && IsNetwork(oManager))
    {
        ++oStats.m_uOnlineWins;
        Unlock(uPlayer, E_ACHIEVEMENT_ONLINE_WIN);
    }
    if (IsNetwork(oManager))
    {
        // Holds the current run of network wins: win, win, loss, win gives 1, 2, 0, 1. Races of
        // other sessions leave it as it is.
        oProgress.m_iCounter4 = bWon ? oProgress.m_iCounter4 + 1 : 0;
        if (oProgress.m_iCounter4 >= s_iWinsInARow)
        {
            Unlock(uPlayer, E_ACHIEVEMENT_ONLINE_WINS_IN_A_ROW);
        }
    }
    // Places 0 to 2 are the podium, in whichever race mode. The lower bound keeps out a negative
    // place.
    if (IsRealChampionship(oManager) && iPlace >= 0 && iPlace <= 2)
    {
        ++oStats.m_uPodiums;
        // Raised before the comparison, so the fifteenth podium itself unlocks.
        if (++oProgress.m_iCounter1 >= s_iPodiumsForAchievement)
        {
            Unlock(uPlayer, E_ACHIEVEMENT_PODIUMS);
        }
    }
    const std::uint32_t uRanked =
        bModel ? RankedUpgrades(oManager.GetStoredUpgrades(uPlayer, static_cast<std::uint32_t>(iModel))) : 0;
    // Each slot past the paint must be ranked: with 5 elements, 4 ranked upgrades are needed.
    if (bModel && uRanked == GwRaceManager::s_uElementCount - s_uFirstUpgradeSlot)
    {
        Unlock(uPlayer, E_ACHIEVEMENT_FULLY_UPGRADED);
    }
    const RacePathData* pPath = oManager.GetSelectedPath();
    // The place does not matter here; ending a race on a path of difficulty 3 is enough. Paint is
    // not counted in uRanked, so a repainted truck still passes as stock.
    if (pPath != nullptr && uRanked == 0 && pPath->m_iDifficulty == s_iHardestPath)
    {
        Unlock(uPlayer, E_ACHIEVEMENT_STOCK_TRUCK_HARD_PATH);
    }
    if (IsEveryPartDamaged(oGwTruck))
    {
        Unlock(uPlayer, E_ACHIEVEMENT_SURVIVOR);
    }
    // Only the first local player has this tally, while m_uOnlineRaces in CountRace goes up for
    // each player recorded.
    if (IsNetwork(oManager) && uPlayer == 0)
    {
        const int iRaces = ++oProgress.m_iCounter3;
        const std::pair<int, int> aSteps[] = {{5, E_ACHIEVEMENT_ONLINE_RACES_5},
                                              {10, E_ACHIEVEMENT_ONLINE_RACES_10},
                                              {25, E_ACHIEVEMENT_ONLINE_RACES_25}};
        for (const auto& [iAt, iAchievement] : aSteps)
        {
            // At least, not exactly: the tenth race asks for the 5 and the 10 step, so a step that
            // was passed earlier is asked for again.
            if (iRaces >= iAt)
            {
                Unlock(uPlayer, iAchievement);
            }
        }
    }
    // GetTrackRecord takes no player, so the records are shared and each local player recorded can
    // earn this.
    if (HasEveryTrackRecord(oManager))
    {
        Unlock(uPlayer, E_ACHIEVEMENT_EVERY_RECORD);
    }
}
