#include "Sources/Engine/GwOnlineRun.h"

#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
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
    oNetwork.SetRaceChoice(uRace, 0, static_cast<std::uint32_t>(oRace.m_oLaps.value_or(s_iDefaultLaps)),
                           static_cast<std::uint32_t>(oRace.m_oOpponents.value_or(s_iDefaultOpponents)));
    return CV_OK;
}

bool GwOnlineRun::Follow(GwNetworkManager& oNetwork, GwRaceManager& oRaces, float fFrameTime)
{
    if (!m_bRunning)
    {
        return false;
    }
    SampleTraffic(oNetwork, fFrameTime);
    const RcRace* pRace = g_pRcRace;
    if (pRace != nullptr && pRace != m_pFinishedRace && pRace->GetState() >= E_RACE_STATE_RACE_OVER)
    {
        m_fRaceOverFor += fFrameTime;
        if (m_fRaceOverFor >= s_fResultsShown)
        {
            GwQuickRace::PrintResults(*pRace, stdout);
            std::fflush(stdout);
            m_pFinishedRace = pRace;
            m_fRaceOverFor = 0.0f;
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
