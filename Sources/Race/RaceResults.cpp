#include "Sources/Race/RaceResults.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Online/GwNetworkManager.h"

#include <algorithm>

using namespace Corvane;

namespace
{

void AutoSave()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    if (pEngine != nullptr && pEngine->GetProfile() != nullptr)
    {
        pEngine->GetProfile()->AutoSave(0, true);
    }
}

// A racer's entry of a championship race's results; a racer without statistics names only its contender.
ChampionshipRaceResult MakeChampionshipResult(const RcVehicle& oVehicle)
{
    ChampionshipRaceResult oResult;
    if (g_pGwChampionshipManager != nullptr)
    {
        oResult.m_iContender = g_pGwChampionshipManager->GetCurrentRaceContender(oVehicle.m_iVehicleId);
    }
    if (const RcVehicleRaceStats* pStats = oVehicle.m_pRaceStats)
    {
        oResult.m_iRank = pStats->m_iRank;
        oResult.m_iRaceTime = std::max(pStats->m_iRaceTime, 0);
        oResult.m_iBestLap = pStats->m_iBestLap == RcVehicleRaceStats::s_iNoBestLap ? -1 : pStats->m_iBestLap;
    }
    return oResult;
}

// Entry n comes from the n-th race vehicle, the player's truck is the last local player's. Without a
// running player's truck nothing is recorded, but the race still ends in a save.
void RecordChampionshipResults(const GwRaceManager& oManager)
{
    GwChampionshipManager::RaceResults aResults{};
    const RcVehicle* pPlayer = nullptr;
    std::size_t uEntry = 0;
    for (const RcVehicle* pVehicle : oManager.m_lRaceVehicles)
    {
        if (pVehicle->IsLocalPlayer())
        {
            pPlayer = pVehicle;
        }
        if (uEntry < aResults.size())
        {
            aResults[uEntry++] = MakeChampionshipResult(*pVehicle);
        }
    }
    if (pPlayer != nullptr && pPlayer->IsMotorAlive() && g_pGwChampionshipManager != nullptr)
    {
        g_pGwChampionshipManager->RecordRaceResults(aResults);
        return;
    }
    AutoSave();
}

// A destroyed truck keeps its place but gets no finish. The host estimated the time of a racer still on
// track when its race ended; a real finish has the clock of the racer's finishing line passage, which every
// peer hears, so the results mark the same racers estimated on every peer.
void ApplyHostResult(RcVehicle& oVehicle, int iPosition, std::uint32_t uFinishTime)
{
    RcVehicleRaceStats& oStats = *oVehicle.m_pRaceStats;
    oStats.m_iRank = iPosition;
    if (!oVehicle.IsMotorAlive())
    {
        return;
    }
    oStats.TakeHostResult(static_cast<std::int32_t>(uFinishTime));
    oStats.m_uFlags |= RcVehicleRaceStats::s_uFlagDone;
    oVehicle.DispatchEvent(E_VEHICLE_EVENT_RACE_FINISHED, &oVehicle);
    oVehicle.SetFinished(true);
}

} // namespace

void RaceResults::Record(GwRaceManager& oManager)
{
    if (RcRace* pRace = oManager.GetCurrentRace())
    {
        pRace->SetState(E_RACE_STATE_RESULTS);
    }
    if (g_pGwGameEngine != nullptr)
    {
        QelGameEngine::ClearAllShakes();
    }
    if (oManager.m_eSessionType == E_SESSION_TYPE_CHAMPIONSHIP)
    {
        RecordChampionshipResults(oManager);
        return;
    }
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    for (std::uint32_t uPlayer = 0; uPlayer < oManager.m_uLocalPlayerCount && pEngine != nullptr; ++uPlayer)
    {
        if (pEngine->IsCurrentSaveGameDone())
        {
            AutoSave();
        }
    }
}

bool RaceResults::ApplyFromHost(GwRaceManager& oManager, int iSenderSlot,
                                const std::vector<GwRaceManager::HostResult>& vResults)
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    const GwNetworkManager* pNetwork =
        g_pGwGameEngine != nullptr ? g_pGwGameEngine->m_pNetworkManager : nullptr;
    RcRace* pRace = oManager.GetCurrentRace();
    if (pEngine == nullptr || !pEngine->IsInNetworkSession() || pNetwork == nullptr || pRace == nullptr ||
        iSenderSlot < 0 || iSenderSlot != pNetwork->GetHostSlot())
    {
        return false;
    }
    const std::size_t uRanked = std::min<std::size_t>(vResults.size(), RcRaceManager::s_uMaxRacerSlots);
    for (std::size_t uPosition = 0; uPosition < uRanked; ++uPosition)
    {
        RcVehicle* pVehicle = oManager.FindRaceVehicle(vResults[uPosition].m_uRacerSlot);
        if (pVehicle != nullptr && pVehicle->m_pRaceStats != nullptr)
        {
            ApplyHostResult(*pVehicle, static_cast<int>(uPosition), vResults[uPosition].m_uFinishTime);
        }
    }
    pRace->RankByPositions();
    pRace->SetState(E_RACE_STATE_RACE_OVER);
    return true;
}
