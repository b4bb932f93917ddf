/*
 * Runs one championship race without the menu screens and prints text around it. Start loads the
 * player's progress, makes a championship current and launches its next race; Finish reads the
 * same manager after the race has been recorded. Both go through PrintStandings, so the two tables
 * have the same layout. The championship state stays in the manager, and failures go to stderr
 * rather than the caller's stream.
 */
#include "Sources/Championship/GwChampionshipRun.h"

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/ProfileBase.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwQuickRace.h"
#include "Sources/Race/GwRaceManager.h"

#include <string>

using namespace Corvane;

namespace
{

// Converts the UTF-16 name to UTF-8 for the byte-oriented output; an Id without a record gives
// "-", so a standings row still prints.
std::string NameOf(const GwChampionshipManager& oChampionships, int iContender)
{
    const ChampionshipContender* pContender = oChampionships.GetContender(iContender);
    return pContender != nullptr ? Core::Utf16ToUtf8(pContender->m_sName) : "-";
}

void PrintRewards(const ChampionshipData& oChampionship, std::FILE* pOut)
{
    std::fprintf(pOut, "pending rewards: %d\n", oChampionship.GetRewardCount());
    for (const ChampionshipRewardEvent& oEvent : oChampionship.m_aRewards)
    {
        // Empty slots are skipped, so the array can be walked whole whatever slots are in use.
        if (!oEvent.IsEmpty())
        {
            // The stored index counts from 0: index 0 prints as place 1.
            std::fprintf(pOut, "reward type %d: %d credits, place %d\n", oEvent.m_iType, oEvent.m_iAmount,
                         oEvent.m_iIndex + 1);
        }
    }
}

} // namespace

int GwChampionshipRun::Start(GwChampionshipManager& oChampionships, GwRaceManager& oRaces,
                             Game::GameEngine& oEngine, int iChampionshipId, std::FILE* pOut)
{
    // The progress is loaded before the lookup because the lock test and the choice of race below
    // depend on it. Without a profile the manager's present state is used.
    if (Game::ProfileBase* pProfile = oEngine.GetProfile())
    {
        pProfile->InitGame();
        pProfile->LoadAutoSave(0);
    }
    const ChampionshipData* pChampionship = oChampionships.GetChampionshipById(iChampionshipId);
    if (pChampionship == nullptr)
    {
        std::fprintf(stderr, "game: no championship %d in CHAMPIONSHIP.CFG\n", iChampionshipId);
        return CV_E_FAILED;
    }
    if (pChampionship->m_bLocked)
    {
        std::fprintf(stderr, "game: championship %d is locked\n", iChampionshipId);
        return CV_E_FAILED;
    }
    oChampionships.m_iCurrentChampionship = iChampionshipId;
    oRaces.PrepareChampionship();
    oChampionships.SelectNextRace();
    // Read only after SelectNextRace, which may change the current race. The null test comes
    // first, so nothing is launched without a race.
    const ChampionshipRaceData* pRace = pChampionship->GetCurrentRace();
    if (pRace == nullptr || oChampionships.LaunchCurrentRace() != CV_OK)
    {
        std::fprintf(stderr, "game: championship %d has no race to launch\n", iChampionshipId);
        return CV_E_FAILED;
    }
    std::fprintf(pOut, "championship %d, race %d: %s\n", iChampionshipId, pRace->m_iId,
                 pRace->m_sLevel.c_str());
    std::fprintf(pOut, "standings before the race:\n");
    PrintStandings(oChampionships, pOut);
    return CV_OK;
}

void GwChampionshipRun::Finish(const GwChampionshipManager& oChampionships, const RcRace& oRace,
                               std::FILE* pOut)
{
    std::fprintf(pOut, "race results:\n");
    GwQuickRace::PrintResults(oRace, pOut);
    std::fprintf(pOut, "race state: %d\n", static_cast<int>(oRace.GetState()));
    std::fprintf(pOut, "standings after the race:\n");
    PrintStandings(oChampionships, pOut);
    std::fprintf(pOut, "credits: %d\n", oChampionships.m_xPlayerContender.m_iCredits);
    if (const ChampionshipData* pChampionship = oChampionships.GetCurrentChampionship())
    {
        PrintRewards(*pChampionship, pOut);
    }
    // The percentage is kept in player 0's statistics on the engine, not in the championship
    // manager; without an engine it prints as 0.
    const std::uint32_t uCompletion =
        g_pGwGameEngine != nullptr ? g_pGwGameEngine->m_aPlayerStats[0].m_uChampionshipProgress : 0;
    std::fprintf(pOut, "completion: %u%%\n", uCompletion);
}

void GwChampionshipRun::PrintStandings(const GwChampionshipManager& oChampionships, std::FILE* pOut)
{
    GwChampionshipManager::Standings aStandings;
    // GetStandings leaves the array unchanged without a current championship, so the rows then
    // show default-constructed entries.
    oChampionships.GetStandings(aStandings);
    for (int i = 0; i < GwChampionshipManager::s_iContenders; ++i)
    {
        std::fprintf(pOut, "%d %s %d\n", i + 1, NameOf(oChampionships, aStandings[i].m_iContender).c_str(),
                     aStandings[i].m_iPoints);
    }
}
