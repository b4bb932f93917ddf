#include "Sources/Engine/GwOnlineRun.h"

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Game/GameEngine.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwQuickRace.h"
#include "Sources/Race/GwRaceManager.h"

#include <algorithm>
#include <cstdio>

int GwOnlineRun::Start(GwNetworkManager& oNetwork, GwRaceManager& oRaces,
                       const Corvane::EngineOptions& oOptions)
{
    m_iRacesLeft = oOptions.m_oOnlineRaces.value_or(1);
    m_bRunning = oOptions.m_oQuickRace.has_value() || oOptions.m_oOnlineRaces.has_value();
    if (!oOptions.m_oQuickRace)
    {
        return CV_OK;
    }
    const Corvane::EngineOptions::QuickRace& oRace = *oOptions.m_oQuickRace;
    std::uint32_t uRace = 0;
    if (!oRaces.FindRaceIndex(Corvane::Core::StringId(oRace.m_sRace.c_str()), uRace))
    {
        std::fprintf(stderr, "game: no race '%s' in RACES.CFG for online play\n", oRace.m_sRace.c_str());
        return CV_E_FAILED;
    }
    m_oChoice = Choice{uRace, static_cast<std::uint32_t>(oRace.m_oLaps.value_or(s_iDefaultLaps)),
                       static_cast<std::uint32_t>(oRace.m_oOpponents.value_or(s_iDefaultOpponents))};
    oNetwork.SetRaceChoice(m_oChoice->m_uRace, 0, m_oChoice->m_uLaps, m_oChoice->m_uOpponents);
    return CV_OK;
}

// A host back in its lobby after a race chooses a race at random, as its lobby screen does: the run's race
// is chosen again, or the next race would be another race or lap count than the options ask for.
void GwOnlineRun::KeepChoice(GwNetworkManager& oNetwork, const GwRaceManager& oRaces) const
{
    std::uint32_t uRace = 0;
    std::uint32_t uPath = 0;
    std::uint32_t uLaps = 0;
    std::uint32_t uOpponents = 0;
    if (!m_oChoice || !oNetwork.IsHost() || !oNetwork.IsInLobby() ||
        !oRaces.GetSelectedRace(uRace, uPath, uLaps, uOpponents))
    {
        return;
    }
    if (uRace != m_oChoice->m_uRace || uPath != 0 || uLaps != m_oChoice->m_uLaps ||
        uOpponents != m_oChoice->m_uOpponents)
    {
        oNetwork.SetRaceChoice(m_oChoice->m_uRace, 0, m_oChoice->m_uLaps, m_oChoice->m_uOpponents);
    }
}

bool GwOnlineRun::Follow(GwNetworkManager& oNetwork, GwRaceManager& oRaces, float fFrameTime)
{
    if (!m_bRunning)
    {
        return false;
    }
    SampleTraffic(oNetwork, fFrameTime);
    KeepChoice(oNetwork, oRaces);
    const RcRace* pRace = g_pRcRace;
    if (pRace != nullptr && pRace != m_pFinishedRace && pRace->GetState() >= E_RACE_STATE_RACE_OVER)
    {
        if (!m_oRaceOverAt)
        {
            m_oRaceOverAt = std::chrono::steady_clock::now();
        }
        m_fRaceOverFor += fFrameTime;
        if (m_fRaceOverFor >= s_fResultsShown && AreResultsSettled(*pRace))
        {
            GwQuickRace::PrintResults(*pRace, stdout);
            std::fflush(stdout);
            m_pFinishedRace = pRace;
            m_fRaceOverFor = 0.0f;
            m_oRaceOverAt.reset();
            --m_iRacesLeft;
            oRaces.ReturnToMenu();
        }
    }
    if (m_iRacesLeft > 0 || m_pFinishedRace == nullptr || g_pRcRace != nullptr || !oNetwork.IsInLobby())
    {
        return false;
    }
    PrintTraffic();
    m_bRunning = false;
    return true;
}

// A result marked estimated here may be the racer's finish, whose passage its driver sent before the host's
// results but which travels apart from them: a reliable message the network lost is resent, and a game behind
// its pace runs the frames of its 2 s of results at once. The results wait for it a little real time, but
// never past the moment the session takes this peer out of them (the results timer of a peer that stays
// on), or the table would not be printed at all.
bool GwOnlineRun::AreResultsSettled(const RcRace& oRace) const
{
    const Corvane::Game::GameEngine* pEngine = Corvane::Game::GameEngine::GetInstance();
    return !oRace.AwaitsDriverPassages() ||
           std::chrono::steady_clock::now() - *m_oRaceOverAt >= s_oSettleLimit ||
           (pEngine != nullptr && pEngine->HasNextLevel());
}

// The connections' running totals go when a peer goes: the largest they reached is kept.
void GwOnlineRun::SampleTraffic(const GwNetworkManager& oNetwork, float fFrameTime)
{
    RakNet::RakPeerInterface* pPeer = oNetwork.GetPeer();
    RakNet::RakNetStatistics oTotals;
    if (pPeer == nullptr || !oNetwork.IsInNetworkSession() ||
        pPeer->GetStatistics(RakNet::UNASSIGNED_SYSTEM_ADDRESS, &oTotals) == nullptr)
    {
        return;
    }
    m_dSessionSeconds += fFrameTime;
    m_uBytesSent = std::max(m_uBytesSent, oTotals.runningTotal[RakNet::ACTUAL_BYTES_SENT]);
    m_uBytesReceived = std::max(m_uBytesReceived, oTotals.runningTotal[RakNet::ACTUAL_BYTES_RECEIVED]);
}

void GwOnlineRun::PrintTraffic() const
{
    const double dSeconds = std::max(m_dSessionSeconds, 1.0);
    std::printf("network: bytes per second sent %.0f received %.0f\n",
                static_cast<double>(m_uBytesSent) / dSeconds,
                static_cast<double>(m_uBytesReceived) / dSeconds);
    std::fflush(stdout);
}
