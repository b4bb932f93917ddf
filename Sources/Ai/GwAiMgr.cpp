#include "Sources/Ai/GwAiMgr.h"

#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"

using namespace Corvane;

namespace
{

// A ranking has at most this many racers; the walks along its links never take more steps.
constexpr int MAX_RANKING_STEPS = 32;

const RcVehicleRaceStats* StatsOf(const RcVehicle* pVehicle)
{
    return pVehicle ? pVehicle->m_pRaceStats : nullptr;
}

bool IsEveryRacerDone(const RcVehicleRaceStats& oRacer)
{
    const RcVehicleRaceStats* pStats = &oRacer;
    for (int i = 0; pStats && i < MAX_RANKING_STEPS; ++i)
    {
        if (!pStats->IsDone())
        {
            return false;
        }
        pStats = StatsOf(pStats->m_pVehicleBehind);
        if (pStats == &oRacer)
        {
            break;
        }
    }
    return true;
}

// From the rank after the racer's own down to the last racer (whose next is the leader again).
bool IsLocalPlayerBehind(const RcVehicleRaceStats& oRacer)
{
    if (IsEveryRacerDone(oRacer))
    {
        return false;
    }
    const RcVehicle* pVehicle = oRacer.m_pVehicleBehind;
    for (int i = 0; i < MAX_RANKING_STEPS; ++i)
    {
        const RcVehicleRaceStats* pStats = StatsOf(pVehicle);
        if (!pStats || pStats->m_iRank <= oRacer.m_iRank)
        {
            return false;
        }
        if (pVehicle->IsLocalPlayer())
        {
            return true;
        }
        pVehicle = pStats->m_pVehicleBehind;
    }
    return false;
}

float SectionPathLength(const RcVehicleRaceStats& oRacer)
{
    const RcMultiPathSection* pSection = oRacer.m_oCursor.m_pSection;
    const FastPath* pPath = pSection ? pSection->GetPath() : nullptr;
    return pPath ? pPath->GetTotalLength() : 0.0f;
}

} // namespace

GwAiMgr::GwAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcAiMgr(oOwner, oDesc)
{
}

void GwAiMgr::ComputeDriving(AiPilot& oPilot, float& rfSteering, float& rfThrottle, bool& rbFlag)
{
    RcAiMgr::ComputeDriving(oPilot, rfSteering, rfThrottle, rbFlag);
    const RcVehicle* pVehicle = oPilot.GetVehicle();
    if (!g_pRcRace || rfThrottle < 1.0f || !(pVehicle->GetSpeed() * 3.6f > FAR_BEHIND_MIN_SPEED))
    {
        return;
    }
    const RcVehicleRaceStats* pStats = pVehicle->m_pRaceStats;
    rbFlag = pStats && !IsLocalPlayerBehind(*pStats) && IsFarBehind(*pStats);
}

// Both distances are to the ends of the racers' laps; each lap the racer ahead has counted more puts one
// more section path between them.
bool GwAiMgr::IsFarBehind(const RcVehicleRaceStats& oRacer)
{
    const RcVehicleRaceStats* pAhead = StatsOf(oRacer.m_pVehicleAhead);
    // The race's own progress path: the race path's, or the level's "Multipath" when that does not resolve.
    const RcMultiPath* pMultiPath = g_pRcRace->GetMultiPath();
    if (!pAhead || pAhead == &oRacer || !pMultiPath)
    {
        return false;
    }
    const float fLapsApart = static_cast<float>(pAhead->m_iLaps - oRacer.m_iLaps);
    const float fOwn =
        pMultiPath->GetLapDistanceLeft(oRacer.m_oCursor) + fLapsApart * SectionPathLength(*pAhead);
    return fOwn - pMultiPath->GetLapDistanceLeft(pAhead->m_oCursor) > FAR_BEHIND_GAP;
}
