#include "Sources/Race/GwQuickRace.h"

#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcRespawnChecker.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleControl.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"

#include <string>

using namespace Corvane;

namespace
{

std::string FormatRaceTime(int iMilliseconds)
{
    if (iMilliseconds < 0)
    {
        return "-";
    }
    char szTime[32];
    std::snprintf(szTime, sizeof(szTime), "%d:%02d.%03d", iMilliseconds / 60000, iMilliseconds / 1000 % 60,
                  iMilliseconds % 1000);
    return szTime;
}

// The keys of the race table, in table order, as a refusal lists them.
std::string ListRaceKeys(const GwRaceManager& oRaces)
{
    std::string sKeys;
    for (std::uint32_t uRace = 0; const RaceData* pRace = oRaces.GetRace(uRace); ++uRace)
    {
        sKeys += (sKeys.empty() ? "" : ", ") + pRace->m_oKey.GetString();
    }
    return sKeys;
}

// The reason a lap or opponent count is out of the range any race allows, or empty when it is in range. A
// layout of one lap (a sprint's, from one point to another) is raced in that lap only.
std::string FindCountRefusal(const std::string& sRace, int iLayoutLaps, int iLaps, int iOpponents,
                             int iPlayers)
{
    const int iMaxLaps = static_cast<int>(GwRaceManager::s_uLapLimit) - 1;
    const int iMaxOpponents = static_cast<int>(GwRaceManager::s_uMaxRacers) - iPlayers;
    if (iLayoutLaps == 1 && iLaps != 1)
    {
        return "--laps " + std::to_string(iLaps) + ": " + sRace + " is raced in one lap only";
    }
    if (iLaps < 1 || iLaps > iMaxLaps)
    {
        return "--laps " + std::to_string(iLaps) + ": a race has 1 to " + std::to_string(iMaxLaps) + " laps";
    }
    if (iOpponents > iMaxOpponents)
    {
        return "--opponents " + std::to_string(iOpponents) + ": a race of " + std::to_string(iPlayers) +
               " local player" + (iPlayers == 1 ? "" : "s") + " has 0 to " + std::to_string(iMaxOpponents) +
               " opponents";
    }
    return std::string();
}

// Why the race's gates cannot count a lap: no start line or more than one, or a list the race path refuses
// (a gate that does not resolve or comes twice, or one that cannot end a lap last); empty when they can.
std::string FindGateFault(const RcRacePath& oPath)
{
    const auto& oGates = oPath.GetCheckPoints();
    int iStartLines = 0;
    for (std::size_t i = 0; i < oGates.GetCount(); ++i)
    {
        const RcPortalAction* pGate = oGates.Get(i);
        iStartLines += pGate && pGate->GetPortalType() == PortalType::START_LINE ? 1 : 0;
    }
    if (iStartLines != 1)
    {
        return "its gates have " + std::to_string(iStartLines) + " start lines";
    }
    return oPath.AreGatesValid() ? "" : "its gate list does not check";
}

// Why a racer could not be followed along the race: a progress path missing or with a section of fewer than
// two points, a computer driver's line missing or of fewer than two points; empty when it can.
std::string FindPathFault(const RcRace& oRace, const RcRacePath& oPath)
{
    const RcMultiPath* pProgress = oRace.GetMultiPath();
    if (pProgress == nullptr || pProgress->GetSectionCount() == 0)
    {
        return "it has no progress path";
    }
    for (int i = 0; i < pProgress->GetSectionCount(); ++i)
    {
        const int iPoints = pProgress->GetSection(i)->GetPointCount();
        if (iPoints < 2)
        {
            return "a section of its progress path has too few points (" + std::to_string(iPoints) + ")";
        }
    }
    const auto& oLines = oPath.GetAiPaths();
    for (std::size_t i = 0; i < oLines.GetCount(); ++i)
    {
        const RcFastPathComp* pLine = oLines.Get(i);
        const std::size_t uPoints = pLine ? pLine->GetOwner().GetChildren().size() : 0;
        if (uPoints < 2)
        {
            return "computer drivers' line " + std::to_string(i + 1) + " has too few points (" +
                   std::to_string(uPoints) + ")";
        }
    }
    return "";
}

// Why a racer's truck could never leave its place: it has no wheels, or its body is one the physics does
// not move (no physics actor, as a body without shapes has none, or no mass); empty when it can move.
std::string FindWhyTruckCannotMove(const RcVehicle& oTruck)
{
    if (oTruck.GetWheelCount() == 0)
    {
        return "it has no wheels";
    }
    const GameServices::RigidBody* pBody = oTruck.m_pRigidBody;
    const Physics::Actor* pActor = pBody ? pBody->GetPhysicActor(0) : nullptr;
    if (pActor == nullptr)
    {
        return "its body has no physics shape";
    }
    return pActor->IsDynamic() && pActor->GetMass() > 0.0f ? "" : "its body has no mass";
}

std::string FindTruckFault(const RcRace& oRace)
{
    for (std::uint32_t i = 0; i < oRace.GetRacerCount(); ++i)
    {
        const RcVehicle* pTruck = oRace.GetVehicle(static_cast<int>(i));
        const std::string sReason = pTruck ? FindWhyTruckCannotMove(*pTruck) : "";
        if (!sReason.empty())
        {
            return "the truck of " + GwQuickRace::GetRacerName(pTruck) + " cannot move: " + sReason;
        }
    }
    return "";
}

// Where a respawn point at that height would leave a truck for the checker: respawned again at once.
const char* FindHeightFault(const RcRespawnChecker& oChecker, float fHeight)
{
    if (oChecker.IsUnderSeaLevel(fHeight))
    {
        return "under the sea level";
    }
    return oChecker.IsInHyperspace(fHeight) ? "above the hyperspace height" : nullptr;
}

// The respawn points a section of a value path gives: the segments whose first point does not refuse
// one, each from its point to the next (the last to the first).
std::string FindSectionHeightFault(const RcRespawnChecker& oChecker, const RcMultiPathSection& oSection)
{
    const FastValuePath* pPath = oSection.GetValuePath();
    const int iCount = pPath ? pPath->GetPointCount() : 0;
    for (int i = 0; i < iCount; ++i)
    {
        if (pPath->GetValue(i) == RcMultiPath::s_fNoRespawnPoint)
        {
            continue;
        }
        for (const int iPoint : {i, (i + 1) % iCount})
        {
            if (const char* szFault = FindHeightFault(oChecker, pPath->GetPoint(iPoint).z))
            {
                return "point " + std::to_string(iPoint + 1) + " of its progress path section " +
                       oSection.GetOwner().GetName().GetString() + " is " + szFault;
            }
        }
    }
    return "";
}

// Why a truck put back on the track would be put back again and again: a grid place, or a point of the
// progress path that gives respawn points, where one of the level's respawn checkers respawns a truck;
// empty when every respawn point is clear of them.
std::string FindRespawnPointFault(const RcRace& oRace)
{
    const RcMultiPath* pProgress = oRace.GetMultiPath();
    for (const GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        const RcRespawnChecker* pChecker = pActor->GetComponent<RcRespawnChecker>();
        for (int i = 0; pChecker && i < oRace.GetStartPositionCount(); ++i)
        {
            const RcStartPos* pPlace = oRace.GetStartPosition(i);
            if (const char* szFault =
                    pPlace ? FindHeightFault(*pChecker, pPlace->GetOwner().GetWorldPos().z) : nullptr)
            {
                return "its grid place " + std::to_string(i + 1) + " is " + szFault;
            }
        }
        for (int i = 0; pChecker && pProgress && i < pProgress->GetSectionCount(); ++i)
        {
            const std::string sFault = FindSectionHeightFault(*pChecker, *pProgress->GetSection(i));
            if (!sFault.empty())
            {
                return sFault;
            }
        }
    }
    return "";
}

std::string FindWhyNotRaceable(const RcRace& oRace, std::uint32_t uRacers)
{
    const RcRacePath* pPath = oRace.GetRacePath();
    if (pPath == nullptr)
    {
        return "it has no race path";
    }
    std::string sFault = FindGateFault(*pPath);
    if (sFault.empty())
    {
        sFault = FindPathFault(oRace, *pPath);
    }
    const int iPlaces = oRace.GetStartPositionCount();
    if (sFault.empty() && static_cast<std::uint32_t>(iPlaces) < uRacers)
    {
        sFault =
            "its grid has " + std::to_string(iPlaces) + " places for " + std::to_string(uRacers) + " racers";
    }
    if (sFault.empty())
    {
        sFault = FindTruckFault(oRace);
    }
    if (sFault.empty())
    {
        sFault = FindRespawnPointFault(oRace);
    }
    return sFault;
}

} // namespace

int GwQuickRace::Start(GwRaceManager& oRaces, Game::GameEngine& oEngine,
                       const EngineOptions::QuickRace& oRace)
{
    std::uint32_t uRace = 0;
    if (!oRaces.FindRaceIndex(Core::StringId(oRace.m_sRace.c_str()), uRace))
    {
        std::fprintf(stderr, "game: no race '%s' in RACES.CFG; the races are %s\n", oRace.m_sRace.c_str(),
                     ListRaceKeys(oRaces).c_str());
        return CV_E_FAILED;
    }
    const RaceData& oData = *oRaces.GetRace(uRace);
    const int iLayoutLaps = oData.m_vPaths.empty() ? 0 : static_cast<int>(oData.m_vPaths[0].m_uLaps);
    const int iLaps = oRace.m_oLaps.value_or(iLayoutLaps);
    const int iOpponents = oRace.m_oOpponents.value_or(s_iDefaultOpponents);
    const int iPlayers = oRace.m_oPlayers.value_or(1);
    const std::string sRefusal = FindCountRefusal(oRace.m_sRace, iLayoutLaps, iLaps, iOpponents, iPlayers);
    if (!sRefusal.empty())
    {
        std::fprintf(stderr, "game: %s\n", sRefusal.c_str());
        return CV_E_FAILED;
    }
    // The profile's save comes first, as the title screen loads it, so that the race counts on what earlier
    // runs saved.
    if (Game::ProfileBase* pProfile = oEngine.GetProfile())
    {
        pProfile->InitGame();
        pProfile->LoadAutoSave(0);
    }
    oRaces.PrepareQuickRace();
    oRaces.SelectRace(uRace, 0, static_cast<std::uint32_t>(iLaps), static_cast<std::uint32_t>(iOpponents));
    oRaces.SetLocalPlayerCount(iPlayers);
    oRaces.m_uRacerCount = static_cast<std::uint32_t>(iOpponents + iPlayers);
    if (oRaces.ValidateRaceSettings() != CV_OK)
    {
        std::fprintf(stderr,
                     "game: a quick race of %d laps with %d opponents on '%s' breaks the race's rules\n",
                     iLaps, iOpponents, oRace.m_sRace.c_str());
        return CV_E_FAILED;
    }
    oEngine.SetNextLevel(Core::VirtualPath(oRaces.GetSelectedLevelFile()));
    return CV_OK;
}

bool GwQuickRace::CanBeRaced(const RcRace& oRace, std::uint32_t uRacers, std::FILE* pOut)
{
    const std::string sReason = FindWhyNotRaceable(oRace, uRacers);
    if (sReason.empty())
    {
        return true;
    }
    std::fprintf(pOut, "game: the race level cannot be raced: %s\n", sReason.c_str());
    return false;
}

bool GwQuickRace::IsEveryComputerDriverIn(const std::list<RcVehicle*>& lVehicles)
{
    for (const RcVehicle* pVehicle : lVehicles)
    {
        if (static_cast<int>(pVehicle->GetControl()) == VehicleControl::E_CONTROL_AI &&
            !(pVehicle->m_pRaceStats && pVehicle->m_pRaceStats->m_bFinished))
        {
            return false;
        }
    }
    return true;
}

void GwQuickRace::RunParkedRace(RcRace& oRace, const std::list<RcVehicle*>& lVehicles, int iLocalPlayers)
{
    if (oRace.GetState() == E_RACE_STATE_INTRO)
    {
        oRace.StartCountdown();
    }
    else if (oRace.GetState() == E_RACE_STATE_RACING && IsEveryComputerDriverIn(lVehicles))
    {
        oRace.FinishRace();
    }
    else if (oRace.GetState() >= E_RACE_STATE_RACE_OVER)
    {
        // A press every other frame, each one new, as a player goes through the results.
        Input::InputManager& rInput = Input::InputManager::GetInstance();
        for (int iPlayer = 0; iPlayer < iLocalPlayers; ++iPlayer)
        {
            if (rInput.GetEvent(Input::E_INPUT_EVENT_VALIDATE, iPlayer).m_bDown)
            {
                rInput.ReleaseEvent(Input::E_INPUT_EVENT_VALIDATE, iPlayer);
            }
            else
            {
                rInput.PressEvent(Input::E_INPUT_EVENT_VALIDATE, iPlayer);
            }
        }
    }
}

void GwQuickRace::PrintResults(const RcRace& oRace, std::FILE* pOut)
{
    std::fprintf(pOut, "%s\n", s_szResultsHeader);
    for (int i = 0; i < oRace.GetRankedCount(); ++i)
    {
        std::fprintf(pOut, "%s\n", FormatResult(i + 1, *oRace.GetRanked(i)).c_str());
    }
}

std::string GwQuickRace::FormatResult(int iRank, const RcVehicleRaceStats& oRacer)
{
    const int iBestLap = oRacer.m_iBestLap == RcVehicleRaceStats::s_iNoBestLap ? -1 : oRacer.m_iBestLap;
    const RcVehicleRaceStats::Result eResult = oRacer.GetResult();
    std::string sLine =
        std::to_string(iRank) + " " + GetRacerName(oRacer.GetVehicle()) + " " + FormatRaceTime(iBestLap) +
        " " + FormatRaceTime(eResult == RcVehicleRaceStats::E_RESULT_NONE ? -1 : oRacer.m_iRaceTime);
    if (eResult == RcVehicleRaceStats::E_RESULT_ESTIMATED)
    {
        sLine += " (estimated)";
    }
    return sLine;
}

std::string GwQuickRace::GetRacerName(const RcVehicle* pVehicle)
{
    if (!pVehicle)
    {
        return "-";
    }
    if (pVehicle->m_sRacerName.empty())
    {
        return pVehicle->GetOwner().GetName().GetString();
    }
    // The racer's name holds UTF-16 code units, one a wide character.
    return Core::Utf16ToUtf8(std::u16string(pVehicle->m_sRacerName.begin(), pVehicle->m_sRacerName.end()));
}
