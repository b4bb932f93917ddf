#include "Sources/Race/GwQuickRace.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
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

} // namespace

int GwQuickRace::Start(GwRaceManager& oRaces, Game::GameEngine& oEngine,
                       const EngineOptions::QuickRace& oRace)
{
    std::uint32_t uRace = 0;
    if (!oRaces.FindRaceIndex(Core::StringId(oRace.m_sRace.c_str()), uRace))
    {
        std::fprintf(stderr, "game: no race '%s' in RACES.CFG\n", oRace.m_sRace.c_str());
        return CV_E_FAILED;
    }
    const RaceData& oData = *oRaces.GetRace(uRace);
    const int iLaps =
        oRace.m_oLaps.value_or(oData.m_vPaths.empty() ? 0 : static_cast<int>(oData.m_vPaths[0].m_uLaps));
    const int iOpponents = oRace.m_oOpponents.value_or(s_iDefaultOpponents);
    const int iPlayers = oRace.m_oPlayers.value_or(1);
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
    const int iPlaces = oRace.GetStartPositionCount();
    if (static_cast<std::uint32_t>(iPlaces) >= uRacers)
    {
        return true;
    }
    std::fprintf(pOut, "game: the race level cannot be raced: its grid has %d places for %u racers\n",
                 iPlaces, static_cast<unsigned>(uRacers));
    return false;
}

void GwQuickRace::PrintResults(const RcRace& oRace, std::FILE* pOut)
{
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
